#pragma once
// A record with the stand-in environment, as the environment hands it to
// the exports; each test starts from a fresh plug-in behaviour.
#include "drawobj_dll_exports.h"
#include "environment.h"
#include "test_component.h"

#include <gtest/gtest.h>

namespace fwtest {

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plugin() = PluginBehaviour{};
        TestRevision() = FrameworkRevision{kTestFrameworkVersion, true};
        m_record = DrawObjDllRecord{nullptr, nullptr, &m_env, nullptr};
    }
    void TearDown() override
    {
        if (m_record.m_pObject != nullptr)
            Exit(&m_record);
        EXPECT_EQ(TestComponent::s_live, 0);
    }

    TestComponent *Object() const { return static_cast<TestComponent *>(m_record.m_pObject); }

    // Init with the stand-in's usual answers; the object is there afterwards.
    void InitObject()
    {
        ASSERT_EQ(Init(&m_record), 1);
        ASSERT_NE(Object(), nullptr);
    }

    qovi::designtime::StandInEnvironment m_env;
    DrawObjDllRecord m_record{};
};

} // namespace fwtest
