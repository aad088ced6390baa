#pragma once

#include <memory>
#include <string>

#include "engine/routines/Task.h"
#include "foundation/serialization/INode.h"
#include "foundation/serialization/INodeSerializer.h"

namespace Halvorn::Serialization {

// The text of a record, made on the file worker; the task completes on the
// main thread with the text or the serializer's failure. The record must not
// change meanwhile (hand over a copy) and the serializer must allow calls from
// another thread (JsonNodeSerializer does).
engine::Task<std::string> SerializeInBackground(std::shared_ptr<INodeSerializer<std::string>> serializer,
                                                std::shared_ptr<const INode> record);

}  // namespace Halvorn::Serialization
