/*
 * Draws a bucket when the stored number is missing or negative, and returns the stored one
 * afterwards.
 */
#include "state/analytics/TestBucket.h"

#include "engine/random/Random.h"
#include "foundation/prefs/Prefs.h"

int TestBucket::GetBucketNumber() const {
    int bucket = Prefs::GetInt(PrefName::TestBucket, -1);
    if (bucket < 0) {
        bucket = engine::Random::Range(0, 1000);
        Prefs::SetInt(PrefName::TestBucket, bucket);
    }
    return bucket;
}
