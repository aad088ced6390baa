#pragma once

// The installation's A/B test bucket: a number from 0 to 999 drawn once and
// kept in the preference TestBucket.
class TestBucket {
  public:
    int GetBucketNumber() const;
};
