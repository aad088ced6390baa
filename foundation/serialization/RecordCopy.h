#pragma once

#include <memory>

#include "foundation/serialization/INode.h"

namespace Halvorn::Serialization {

// A deep copy of a save record tree through its reflected fields: every
// record, list, map and optional is the copy's own, so the copy may be read on
// another thread while the original changes. Fails with an
// InvalidOperationException where the record could not be written either: a
// record class that is not registered, a null record inside a list or a map,
// or a tree nested deeper than the JSON reader takes.
std::unique_ptr<INode> CopyRecord(const INode& record);

}  // namespace Halvorn::Serialization
