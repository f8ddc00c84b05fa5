// Shared fixture for tests that report runtime errors or make script values:
// captures the release console, resets the error switches and frees every
// collector-owned object after the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/code/exception.h"
#include "engine/core/console.h"

class ValueTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Text of the last error reported since the test began ("" when none).
    std::string LastError() const;
    bool ErrorOccurred() const;
    // Forgets errors reported so far.
    void ClearErrors();
    // Runs `fn` and gives the message of the error it reported, whether the
    // report was displayed or (once variable names are loaded) thrown as a
    // script exception; "" when it reported nothing.
    template <class F>
    std::string ReportOf(F&& fn) {
        ClearErrors();
        try {
            fn();
        } catch (const ZMTSKException& e) {
            return e.Message();
        }
        return LastError();
    }
    const std::string& ReleaseText() const { return m_release.Text(); }

private:
    ConsoleCapture m_release{ReleaseConsole};
};
