#include "platform/files/file_descriptor.h"

#include <unistd.h>

namespace kavro::platform {

FileDescriptor::~FileDescriptor() {
    Close();
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

bool FileDescriptor::Close() {
    if (fd_ < 0) {
        return true;
    }
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    const int result = ::close(Release());
    return result == 0;
}

}  // namespace kavro::platform
