#include "tests/support/value_fixture.h"

#include "engine/code/error_display.h"
#include "engine/core/error.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

void ValueTest::SetUp() {
    // Errors are logged to the captured release console; no error form.
    Error_State().showErrors = false;
    ClearErrors();
}

void ValueTest::TearDown() {
    // Without the name table, reports are displayed rather than thrown.
    Variable_FreeTables();
    GC_FreeAll();
    ClearErrors();
    Error_State().showErrors = true;
}

std::string ValueTest::LastError() const {
    if (!Error_State().occurred) return "";
    // The displayed text is the context header, three line breaks and the
    // message, with a closing line break.
    std::string text = Error_LastText();
    const size_t start = text.rfind("\n\n\n");
    if (start != std::string::npos) text = text.substr(start + 3);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

bool ValueTest::ErrorOccurred() const { return Error_State().occurred; }

void ValueTest::ClearErrors() {
    ErrorState& e = Error_State();
    e.occurred = false;
    e.raised = false;
    e.capture = false;
    Error_ClearAbortLatch();
    m_release.Clear();
}
