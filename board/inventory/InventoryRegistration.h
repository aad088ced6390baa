#pragma once

// The inventory's save record class.
void RegisterInventoryRecordTypes();
// The inventory's balance-data class.
void RegisterInventoryDataAssets();
