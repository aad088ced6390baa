#pragma once

// Registers the producers' balance data (generations, generators, mixers) with the content
// rule that refuses negative or non-finite durations and capacities, and the producers' save
// records. Harmless to call more than once.
void RegisterProducerDataAssets();
void RegisterProducerRecordTypes();
