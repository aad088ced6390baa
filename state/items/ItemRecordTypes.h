#pragma once

// Registers the save records of the item model (items, components, stacks) with reflection, so
// the node serializer can write them with their "_t" tags and read them back. Harmless to call
// more than once.
void RegisterItemRecordTypes();
