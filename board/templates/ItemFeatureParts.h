#pragma once

// The parts the board's item features add to every slot view: the consumable's tap behaviour and
// the producer's behaviour controller on the item view, and the producer's skip button. Added
// once; slot views built afterwards carry them.
namespace ItemFeatureParts {

void Add();
void Remove();

}  // namespace ItemFeatureParts
