// The main of a test program whose cases mount folders (read-only, as a
// read-only disk holds them) where no other program sees them: it first
// moves into a mount namespace of its own; an ordinary user, into a user
// namespace of its own as well, where it may mount.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

bool WriteTo(const char* file, const std::string& text)
{
    const int descriptor = ::open(file, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool written = ::write(descriptor, text.data(), text.size()) == ssize_t(text.size());
    ::close(descriptor);
    return written;
}

// Root of a user namespace of its own, as the user it was outside.
bool OwnUserNamespace()
{
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteTo("/proc/self/setgroups", "deny")
           && WriteTo("/proc/self/uid_map", "0 " + std::to_string(user) + " 1")
           && WriteTo("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
}

}  // namespace

int main(int argc, char** argv)
{
    // Root without the right to mount (in a container, say) takes the way of
    // an ordinary user.
    const bool own = (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0) || OwnUserNamespace();
    if (!own || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::perror("mount namespace");
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
