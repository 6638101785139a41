/*
 * Opens a path as a read-only stdio stream with a 64 KiB buffer of its own, refusing anything that
 * is not a regular file, and passes reads, seeks and size queries straight to that stream. Again
 * reopens the same open file through the process's descriptor table, so the new stream has an
 * offset of its own.
 */
#include "RegularFile.h"

#include "Sound.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sound {

namespace {
constexpr std::size_t kBuffer = 1 << 16;
}

std::unique_ptr<RegularFile> RegularFile::Open(const QString& path, int& error)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) {
        error = ErrFileNotFound;
        return nullptr;
    }
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; it is cleared again once
    // fstat shows a regular file.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = (errno == EACCES || errno == EPERM) ? ErrFileBad : ErrFileNotFound;
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = ErrFileNotFound;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        error = ErrFileBad;
        return nullptr;
    }
    return std::unique_ptr<RegularFile>(new RegularFile(file));
}

std::unique_ptr<RegularFile> RegularFile::Again() const
{
    // Through the open descriptor: the same file, even if its path changed meanwhile.
    int error = 0;
    return Open(QString("/proc/self/fd/%1").arg(fileno(file_)), error);
}

RegularFile::RegularFile(std::FILE* file) : buffer_(std::make_unique<char[]>(kBuffer)), file_(file)
{
    setvbuf(file_, buffer_.get(), _IOFBF, kBuffer);
}

RegularFile::~RegularFile()
{
    // fclose runs in the destructor body, before the buffer_ member is freed, so the stream never
    // touches its buffer after release.
    std::fclose(file_);
}

long long RegularFile::Size() const
{
    struct stat st {};
    return fstat(fileno(file_), &st) == 0 ? st.st_size : -1;
}

std::size_t RegularFile::Read(void* data, std::size_t count)
{
    return std::fread(data, 1, count, file_);
}

long long RegularFile::Seek(long long offset, int whence)
{
    if (fseeko(file_, static_cast<off_t>(offset), whence) != 0)
        return -1;
    return ftello(file_);
}

long long RegularFile::Tell() const
{
    return ftello(file_);
}

}  // namespace sound
