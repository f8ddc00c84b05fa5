#include "tests/support/value_fixture.h"

#include "engine/code/error.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

void ValueTest::SetUp() { ClearErrors(); }

void ValueTest::TearDown() {
    GC_FreeAll();
    ClearErrors();
}

std::string ValueTest::LastError() const { return Error_State().occurred ? Error_LastText() : ""; }

bool ValueTest::ErrorOccurred() const { return Error_State().occurred; }

void ValueTest::ClearErrors() {
    ErrorState& e = Error_State();
    e.occurred = false;
    e.raised = false;
    e.capture = false;
    Error_ClearAbortLatch();
    m_release.Clear();
}
