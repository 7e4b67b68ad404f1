#pragma once

// A test fixture with a FakePlatform installed as the platform for the
// duration of each test.

#include <gtest/gtest.h>

#include "platform/FakePlatform.h"

class FakePlatformTest : public ::testing::Test {
  protected:
    FakePlatformTest() { platform::Install(&fake); }
    ~FakePlatformTest() override { platform::Install(nullptr); }

    platform::FakePlatform fake;
};
