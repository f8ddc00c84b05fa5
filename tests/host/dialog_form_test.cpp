// The engine's own dialog forms driven through the window layer's recording
// back end: typed text, Enter, Escape, Tab, clicks, the login pair, the file
// list of the allowed places, asynchronous dialogs that leave the frame
// running, and headless runs that show nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/file_areas.h"
#include "engine/core/process.h"
#include "engine/core/sandbox.h"
#include "engine/file/file_state.h"
#include "engine/host/dialog_form.h"
#include "engine/host/dialogs.h"
#include "engine/file/async_request.h"
#include "engine/host/host_state.h"
#include "platform/window/recording/recording_window_system.h"
#include "tests/support/host_fixture.h"

namespace {

// Codes carried in WindowEvent::key for KeyDown events; they equal the Windows virtual-key
// numbers.
constexpr int32_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_DOWN = 0x28;

// Makes a key press with no Char event beside it, so the form has to act on Backspace, Tab, Enter,
// Escape and Down from KeyDown alone. Text goes through Type instead.
WindowEvent Key(int32_t vk) {
    WindowEvent e;
    e.kind = WindowEventKind::KeyDown;
    e.key = vk;
    return e;
}

// A press with no matching release: the tests expect a button to answer on ButtonDown. The
// coordinates must hit the form's layout, so a layout change means new numbers in the tests below.
WindowEvent Click(int32_t x, int32_t y) {
    WindowEvent e;
    e.kind = WindowEventKind::ButtonDown;
    e.key = 1;
    e.x = x;
    e.y = y;
    return e;
}

// Char events of UTF-8 text as UTF-16 units (surrogate pairs for the rest).
void Type(std::vector<WindowEvent>* events, const std::u32string& text) {
    for (char32_t c : text) {
        WindowEvent e;
        e.kind = WindowEventKind::Char;
        // Splits a code point above U+FFFF into two units. U+1F600 less 0x10000 is 0xF600; its
        // high bits give 0xD83D and its low ten bits 0xDE00.
        if (c >= 0x10000) {
            e.key = static_cast<int32_t>(0xD800 + ((c - 0x10000) >> 10));
            // The vector stores a copy, so e can be reused for the low half, which the push after
            // the branch appends.
            events->push_back(e);
            e.key = static_cast<int32_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            e.key = static_cast<int32_t>(c);
        }
        events->push_back(e);
    }
}

// Gives each test a recording window system and two allowed places: save, holding a.txt, b.png and
// sub/c.txt, and an empty game folder. The file dialog test depends on exactly these names.
class DialogFormTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        auto system = std::make_unique<CRecordingWindowSystem>();
        // The plain pointer is taken before the move, since system must not be used afterwards. It
        // only borrows the object and serves to script dialogs and inspect them.
        m_window = system.get();
        WindowSystem_Set(std::move(system));
        Host_ResetState();
        File_ResetState();
        std::filesystem::create_directories(Dir() + "/save/sub");
        std::filesystem::create_directories(Dir() + "/game");
        OSFile_SetRoots((Dir() + "/save").c_str(), (Dir() + "/game").c_str());
        WriteFile(Dir() + "/save/a.txt", "a");
        WriteFile(Dir() + "/save/b.png", "b");
        WriteFile(Dir() + "/save/sub/c.txt", "c");
    }
    // Undoes the process-wide settings so that later tests start clean. Headless is cleared here
    // because the headless test switches it on and leaves it on.
    void TearDown() override {
        Host_ResetState();
        File_ResetState();
        OSFile_SetRoots("", "");
        WindowSystem_Set(nullptr);
        Process_Settings().headless = false;
        TempDirTest::TearDown();
    }

    // The events of every dialog delivered so far, as "key=value" lines.
    std::vector<std::string> DialogEvents() {
        std::vector<std::string> out;
        Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
            EXPECT_EQ(subtype, DIALOG_EVENT_SUBTYPE);
            std::string line;
            for (const AsyncEventEntry& e : map) {
                // Ids depend on how many requests came before, so they are left out to keep the
                // expected lines fixed. Numbers are cut to whole ones, and each pair ends in a
                // space, which the expected strings must include.
                if (e.key == "id") continue;
                line += e.key + "=" + (e.isText ? e.text : std::to_string(static_cast<int>(e.real))) + " ";
            }
            out.push_back(line);
        });
        return out;
    }

    CRecordingWindowSystem* m_window = nullptr;
    // The program's own dialogs: the forms in the recording window
    // system's dialog windows.
    ProviderScope<IDialogProvider> m_dialogs{Dialog_SetProvider, &Dialog_EngineProvider()};
};

// Each case scripts its events before the modal call, because that call returns only once the
// dialog is answered. Typing continues after the default text, so "1" typed over "def" gives
// "def1".
TEST_F(DialogFormTest, TheInputFormReturnsTypedTextOrCancels) {
    struct Case {
        const char* name;
        std::u32string typed;
        std::vector<WindowEvent> tail;
        bool ok;
        std::string text;
    };
    // In the first case Backspace removes the x and must leave the emoji before it whole. OK lies
    // under (250, 80) and Cancel under (340, 80). The last case has no closing event: a script
    // that runs out counts as the window being closed.
    const Case cases[] = {
        {"typed, corrected and confirmed", U"h\u00e9llo \U0001F600x", {Key(VK_BACK), Key(VK_RETURN)}, true,
         "defh\xC3\xA9llo \xF0\x9F\x98\x80"},
        {"OK clicked", U"1", {Click(250, 80)}, true, "def1"},
        {"Escape", U"zzz", {Key(VK_ESCAPE)}, false, ""},
        {"Cancel clicked", U"zzz", {Click(340, 80)}, false, ""},
        {"window closed", U"zzz", {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WindowEvent> events;
        Type(&events, c.typed);
        events.insert(events.end(), c.tail.begin(), c.tail.end());
        m_window->ScriptDialog(events);
        std::string text = "unchanged";
        EXPECT_EQ(Dialog_InputQueryModal("Game", "Your name?", "def", &text), c.ok);
        // A cancelled dialog must not write to the caller's string, not even to empty it.
        EXPECT_EQ(text, c.ok ? c.text : "unchanged");
        EXPECT_EQ(m_window->OpenDialogCount(), 0);
    }
    EXPECT_EQ(m_window->DialogWidth(), 420);
}

TEST_F(DialogFormTest, EditFieldsHoldAtMost4096Characters) {
    std::vector<WindowEvent> events;
    // The limit counts characters, not bytes: of 5000 typed, 4096 stay, which makes 8192 bytes of
    // UTF-8. The surplus is dropped and Enter still confirms.
    Type(&events, std::u32string(5000, U'\u00e9'));
    events.push_back(Key(VK_RETURN));
    m_window->ScriptDialog(events);
    std::string text;
    ASSERT_TRUE(Dialog_InputQueryModal("Game", "", "", &text));
    EXPECT_EQ(text.size(), 4096u * 2);  // two bytes each in UTF-8
}

TEST_F(DialogFormTest, AsynchronousLoginRunsAlongsideTheFrame) {
    // Four Backspaces erase the default name "user" before "ann" is typed. The password field is
    // not cleared, so its typed text lands after the default "pw".
    std::vector<WindowEvent> events = {Key(VK_BACK), Key(VK_BACK), Key(VK_BACK), Key(VK_BACK)};
    Type(&events, U"ann");
    events.push_back(Key(VK_TAB));
    Type(&events, U"s3cret#x");
    events.push_back(Key(VK_RETURN));
    m_window->ScriptDialog(events);
    EXPECT_GE(Dialog_RequestLogin("user", "pw"), 0);
    // The window is open and nothing is answered until the frame pumps it.
    EXPECT_EQ(m_window->OpenDialogCount(), 1);
    EXPECT_TRUE(DialogEvents().empty());
    // One pump plays the whole script and closes the window; the event can then be dispatched.
    Dialog_PumpOpen();
    EXPECT_EQ(m_window->OpenDialogCount(), 0);
    // Status is the length of the user name plus one, here 3 + 1 = 4. The # in the password must
    // come through unchanged.
    EXPECT_EQ(DialogEvents(), std::vector<std::string>{"username=ann password=pw" "s3cret#x status=4 "});
}

TEST_F(DialogFormTest, AsynchronousRequestsShowOneAfterAnother) {
    // One script per dialog, used in the order the dialogs open: Enter confirms the message,
    // Escape refuses the second question, and the click hits Yes on the third.
    m_window->ScriptDialog({Key(VK_RETURN)});
    m_window->ScriptDialog({Key(VK_ESCAPE)});
    m_window->ScriptDialog({Click(250, 60)});
    Dialog_RequestMessage("Game", "first");
    Dialog_RequestQuestion("Game", "second?");
    Dialog_RequestQuestion("Game", "third?");
    EXPECT_EQ(m_window->OpenDialogCount(), 1);
    std::vector<std::string> all;
    // Events are gathered over all three rounds, so the check covers their order without fixing
    // which round delivers which one.
    for (int frame = 0; frame < 3; ++frame) {
        Dialog_PumpOpen();
        for (const std::string& e : DialogEvents()) all.push_back(e);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"status=1 ", "result= value=0 status=0 ", "result=1 value=1 status=1 "}));
    EXPECT_EQ(Dialog_QueuedCount(), 0u);
}

TEST_F(DialogFormTest, FileDialogsBrowseTheAllowedPlacesAndAllowTheChosenFile) {
    const std::string save = Path_Full((Dir() + "/save").c_str());
    // Open: rows "../", "sub/", "a.txt" (b.png is filtered out); into sub, pick c.txt.
    {
        // The first argument chooses opening rather than saving. With no starting folder given,
        // the form begins in the first of the listed places.
        std::unique_ptr<CDialogForm> form =
            CDialogForm::MakeFile(false, "Text|*.txt", "", "", "", "", {Dir() + "/save", Dir() + "/game"});
        EXPECT_EQ(form->Folder(), save);
        EXPECT_EQ(form->Rows(), (std::vector<std::string>{"../", "sub/", "a.txt"}));
        // Nothing is selected at first: the first Down picks "../", the second "sub/". Enter on a
        // folder goes into it and leaves the dialog open.
        form->Handle(Key(VK_DOWN));
        form->Handle(Key(VK_DOWN));
        form->Handle(Key(VK_RETURN));
        EXPECT_EQ(form->Folder(), save + "/sub");
        // The selection starts afresh in the new folder, so two Downs again pass "../" and reach
        // c.txt. Selecting a file copies its name into the text field.
        form->Handle(Key(VK_DOWN));
        form->Handle(Key(VK_DOWN));
        EXPECT_EQ(form->FieldText(0), "c.txt");
        form->Handle(Key(VK_RETURN));
        ASSERT_TRUE(form->Done());
        EXPECT_EQ(form->ChosenPath(), save + "/sub/c.txt");
    }
    // Up from a place's root shows the places, never their parents.
    {
        std::unique_ptr<CDialogForm> form = CDialogForm::MakeFile(false, "", "", "", "", "", {Dir() + "/save", Dir() + "/game"});
        form->Handle(Key(VK_DOWN));
        form->Handle(Key(VK_RETURN));
        // An empty folder name stands for the list of places, which has one row for each of the
        // two.
        EXPECT_EQ(form->Folder(), "");
        EXPECT_EQ(form->Rows().size(), 2u);
        // A name typed here (no folder shown) or one with a path is refused.
        std::vector<WindowEvent> typed;
        Type(&typed, U"../x.txt");
        for (const WindowEvent& e : typed) form->Handle(e);
        form->Handle(Key(VK_RETURN));
        EXPECT_FALSE(form->Done());
    }

    // Through the builtins' path: the chosen files join the sandbox's lists.
    std::vector<WindowEvent> events;
    Type(&events, U"a.txt");
    events.push_back(Key(VK_RETURN));
    m_window->ScriptDialog(events);
    // No folder is passed, so the typed name is looked up in save, the first allowed place. The
    // result is a full path, and it joins the read list.
    const std::string opened = Dialog_OpenFileName("Text|*.txt", "", "", "");
    EXPECT_EQ(opened, save + "/a.txt");
    EXPECT_TRUE(Sandbox_IsWhitelisted(SANDBOX_READ, opened.c_str()));

    events.clear();
    Type(&events, U"notes");
    events.push_back(Key(VK_RETURN));
    m_window->ScriptDialog(events);
    // The name is typed without an extension, so .txt is added from the first filter entry. Unlike
    // opening, saving accepts a file that does not exist yet.
    const std::string saved = Dialog_SaveFileName("Text files|*.txt|All|*.*", "", "", "");
    EXPECT_EQ(saved, save + "/notes.txt");
    EXPECT_TRUE(Sandbox_IsWhitelisted(SANDBOX_WRITE, saved.c_str()));

    // Opening a file that does not exist keeps the dialog open; then Escape.
    events.clear();
    Type(&events, U"missing.txt");
    events.push_back(Key(VK_RETURN));
    events.push_back(Key(VK_ESCAPE));
    m_window->ScriptDialog(events);
    EXPECT_EQ(Dialog_OpenFileName("Text|*.txt", "", "", ""), "");
}

TEST_F(DialogFormTest, LongerPromptsGrowTheFormAndMoveItsControlsDown) {
    const int32_t oneLine = CDialogForm::MakeMessage("Game", "Sure?", true)->Height();
    std::unique_ptr<CDialogForm> form = CDialogForm::MakeMessage("Game", "Sure?\nReally\nsure?", true);
    // Three lines are two more than one, and each adds 16 pixels.
    EXPECT_EQ(form->Height(), oneLine + 2 * 16);
    // Yes sat at y 52..77 for one line; two more lines move it 32 down.
    form->Handle(Click(250, 60));
    EXPECT_FALSE(form->Done());
    form->Handle(Click(250, 90));
    ASSERT_TRUE(form->Done());
    EXPECT_EQ(form->Answer(), DialogAnswer::Ok);
    // A long line wraps at the form's width.
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word ";
    EXPECT_GT(CDialogForm::MakeInput("Game", words.c_str(), "")->Height(), CDialogForm::MakeInput("Game", "", "")->Height());
}

TEST_F(DialogFormTest, PasswordsAreDrawnMasked) {
    auto Pixels = [](const char* user, const char* password) {
        std::vector<uint8_t> rgba;
        // Draws straight into a buffer without opening a window, which lets whole pictures be
        // compared byte by byte.
        CDialogForm::MakeLogin("Login", user, password)->Draw(&rgba);
        return rgba;
    };
    const std::vector<uint8_t> base = Pixels("ann", "abc");
    // The form is 420 by 114 pixels with four bytes for each.
    EXPECT_EQ(base.size(), 420u * 114 * 4);
    EXPECT_EQ(Pixels("ann", "xyz"), base);  // the same number of stars
    // Two different names giving the same picture means no text is drawn at all. The last check
    // would then fail for want of a font, so the test is skipped.
    if (Pixels("bob", "abc") == base) GTEST_SKIP() << "no font to draw text with";
    // A fourth character adds a star, so the length of a password does show.
    EXPECT_NE(Pixels("ann", "abcd"), base);
}

TEST_F(DialogFormTest, HeadlessRunsShowNoDialogAndAnswerCancelled) {
    Process_Settings().headless = true;
    // This Enter would confirm a dialog if one were shown, so the cancelled answers below prove
    // that the script was not played.
    m_window->ScriptDialog({Key(VK_RETURN)});
    std::string text = "unchanged";
    EXPECT_FALSE(Dialog_InputQueryModal("Game", "?", "x", &text));
    EXPECT_EQ(Dialog_OpenFileName("", "", "", ""), "");
    Dialog_RequestInput("Game", "?", "x");
    // The request is answered without any call to Dialog_PumpOpen, since there is no window to
    // pump.
    EXPECT_EQ(DialogEvents(), std::vector<std::string>{"result= value=0 status=0 "});
    for (const std::string& line : m_window->Log()) EXPECT_EQ(line.find("dialog open"), std::string::npos);
}

}  // namespace
