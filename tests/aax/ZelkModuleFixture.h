#pragma once

// The built Zelk.aaxdll, loaded, started and registered by the test host, as
// an AAX host would have it.

#include "AAXPluginHost.h"
#include "ZelkParameterIDs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace aaxtest
{
using zelk::test::zelkParameterIDs;

constexpr AAX_CTypeID kElckChunk = 0x656C636B; // 'elck'
constexpr AAX_CTypeID kJuceChunk = 0x6A756365; // 'juce'

struct ZelkModule : ::testing::Test
{
    void SetUp() override
    {
        // A missing module is a failure, not a skip.
        ASSERT_NO_THROW (plugin = std::make_unique<aaxhost::AAXPluginHost> (ZELK_AAX_MODULE));
    }

    void TearDown() override
    {
        if (plugin != nullptr)
        {
            EXPECT_EQ (plugin->canUnloadNow(), 0) << "module objects still alive";
        }
    }

    std::unique_ptr<aaxhost::AAXPluginInstance> newInstance (aaxhost::InstanceSettings settings = {})
    {
        return plugin->createInstance (settings);
    }

    std::unique_ptr<aaxhost::AAXPluginHost> plugin;
};
} // namespace aaxtest
