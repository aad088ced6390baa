#pragma once

// The ad descriptions as balance data, the video-ad items' save records and
// the fake ad view's template. Harmless to call more than once.
void RegisterAdRecordTypes();
void RegisterAdDataAssets();
