#pragma once

#include <string>

#include "engine/io/FileError.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::IO {

// An input-output failure: a missing file, a sharing conflict, a full disk, a
// folder that cannot be written. The game data stores fall back to the backup
// on these.
class IOException : public Halvorn::Exception {
  public:
    using Exception::Exception;
};

class FileNotFoundException : public IOException {
  public:
    using IOException::IOException;
};

// Another reader or writer has the file open.
class SharingViolationException : public IOException {
  public:
    using IOException::IOException;
};

// The exception for a failed file operation (none for success).
std::exception_ptr ToException(const engine::FileError& error);

}  // namespace Halvorn::IO
