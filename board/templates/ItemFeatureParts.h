#pragma once

// The parts the board's item features add to every slot view: the consumable's tap behaviour on
// the item view. Added once; slot views built afterwards carry them.
namespace ItemFeatureParts {

void Add();
void Remove();

}  // namespace ItemFeatureParts
