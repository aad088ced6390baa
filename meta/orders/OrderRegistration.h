#pragma once

// Registers the order and customer descriptions as balance data, with the content rule that
// refuses an order nothing can be drawn for. Harmless to call more than once.
void RegisterOrderDataAssets();
// Registers the save records of open orders. Harmless to call more than once.
void RegisterOrderRecordTypes();
// Both of the above, and the two order commands at their places (23 and 24) of the board's
// command table. Harmless to call more than once.
void RegisterOrderTypes();
