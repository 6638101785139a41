// The main of a test program whose cases need an ordinary user, whom file
// modes bind as they bind station staff (root passes them by): run by root,
// it first becomes the user nobody, as the start's tests run the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    constexpr uid_t nobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
        std::perror("setuid");
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
