// Dialog builtins and requests: modal answers, the queue of asynchronous
// dialogs and their event maps, cancelled results when nothing can be shown,
// file dialogs and show_error. A scripted back end stands in for the player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/core/sandbox.h"
#include "engine/file/file_state.h"
#include "engine/host/host_state.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/host/dialogs.h"
#include "engine/file/async_request.h"
#include "engine/value/value.h"
#include "tests/support/host_service_functions.h"
#include "tests/support/value_fixture.h"

namespace {

using ::testing::ElementsAre;

// What the scripted player answers, in order, and what each dialog showed.
struct Script {
    // Taken from the front, one for each dialog shown.
    std::deque<DialogAnswer> answers;
    std::deque<std::string> texts;  // typed answers (input) or "user\npassword" (login)
    std::vector<std::string> shown;
    std::vector<std::string> defaults;
    std::string lastExtension;
};
// The scripted dialogs are free functions with no object to keep state in, so they share this one.
// SetUp replaces it before each test.
Script g_script;

DialogAnswer NextAnswer() {
    // A script that has run out answers as if no dialog could be shown, so a test must list an
    // answer for every dialog it expects to succeed.
    if (g_script.answers.empty()) return DialogAnswer::Unavailable;
    DialogAnswer answer = g_script.answers.front();
    g_script.answers.pop_front();
    return answer;
}

std::string NextText() {
    // Running out of texts is no error: the dialog then counts as left empty.
    if (g_script.texts.empty()) return "";
    std::string text = g_script.texts.front();
    g_script.texts.pop_front();
    return text;
}

DialogAnswer FakeMessage(const char*, const char* text) {
    // The text is noted before the answer is taken, so shown lists dialogs in the order they
    // appeared. The prefix tells the kinds apart.
    g_script.shown.push_back(std::string("message:") + text);
    return NextAnswer();
}
DialogAnswer FakeQuestion(const char*, const char* text) {
    g_script.shown.push_back(std::string("question:") + text);
    return NextAnswer();
}
DialogAnswer FakeInput(const char*, const char* prompt, const char* defaultText, std::string* answer) {
    g_script.shown.push_back(std::string("input:") + prompt);
    // Building a string from a null pointer is undefined, so the engine has to pass real text here
    // even when the request was made with a null default.
    g_script.defaults.push_back(defaultText);
    *answer = NextText();
    // The text was already taken above whatever the answer is, so a cancelled input still uses up
    // an entry in texts.
    return NextAnswer();
}
DialogAnswer FakeLogin(const char*, const char* user, const char* password, std::string* userOut,
                       std::string* passwordOut) {
    g_script.shown.push_back("login");
    g_script.defaults.push_back(std::string(user) + "/" + password);
    std::string text = NextText();
    // Only the first newline splits: "alice\ns3cret#x" gives alice and s3cret#x. Without a newline
    // the whole text becomes the user name and the password stays empty.
    size_t split = text.find('\n');
    *userOut = text.substr(0, split);
    *passwordOut = split == std::string::npos ? "" : text.substr(split + 1);
    return NextAnswer();
}
DialogAnswer FakeFile(bool save, const char*, const char* name, const char*, const char*, const char* extension,
                      std::string* path) {
    g_script.shown.push_back(std::string(save ? "save:" : "open:") + name);
    // A null extension is a valid case and is recorded as "(none)", which keeps it apart from an
    // empty one.
    g_script.lastExtension = extension != nullptr ? extension : "(none)";
    *path = NextText();
    return NextAnswer();
}


// Holds its own copy of the map, so a test can examine the event after the dispatch callback has
// returned.
struct Event {
    int32_t subtype;
    AsyncEventMap map;
    double Real(const char* key) const {
        const AsyncEventEntry* e = AsyncEventMap_Find(map, key);
        // A missing entry and one of the wrong type both give -999, so an expected 0 cannot be met
        // by an entry that is not there.
        return e != nullptr && !e->isText ? e->real : -999.0;
    }
    std::string Text(const char* key) const {
        const AsyncEventEntry* e = AsyncEventMap_Find(map, key);
        // The same idea for text: an empty result and an absent one compare differently.
        return e != nullptr && e->isText ? e->text : "<missing>";
    }
    bool Has(const char* key) const { return AsyncEventMap_Find(map, key) != nullptr; }
};

std::vector<Event> DispatchFrame() {
    std::vector<Event> events;
    // One dispatch stands for one frame, and everything it delivers is collected in order of
    // delivery.
    Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) { events.push_back(Event{subtype, map}); });
    return events;
}

// Owns one engine value and frees it at the end of the scope. Tests hand out the address of v and
// keep the object itself in place, as each object frees its own v.
struct Value {
    RValue v;
    Value() { RValue_InitUnset(&v); }
    explicit Value(double d) { RValue_InitReal(&v, d); }
    explicit Value(const char* text) {
        // Puts v into a defined state first, because a string is then set on an existing value.
        RValue_InitUnset(&v);
        RValue_SetString(&v, text);
    }
    ~Value() { RValue_FreeIfNeeded(&v); }
    std::string Text() const { return RValue_GetStringOrEmpty(&v); }
};

// Runs the dialog builtins against the scripted player. Calls go through the function table, as
// calls by name do, so registration is tested along with the dialogs.
class DialogsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        g_script = Script();
        Core_ResetState();
        Input_ResetState();
        // The table is emptied before registering, so the lookups in Call find the dialog builtins
        // rather than entries left by another test.
        Function_FreeTable();
        Dialog_RegisterBuiltins();
    }
    void TearDown() override {
        // Drops requests and queued dialogs that a test left unanswered, so they cannot turn up in
        // the next test's events.
        Host_ResetState();
        File_ResetState();
        Core_ResetState();
        Function_FreeTable();
        ValueTest::TearDown();
    }

    // Calls a builtin with arguments built from texts and numbers; the result
    // starts as the real -7 so an unchanged result can be seen.
    void Call(const char* name, std::vector<RValue*> args, Value* result) {
        std::vector<RValue> raw;
        // Copies the value structs into the contiguous array that a routine expects. The caller's
        // Value objects still own any strings and must outlive the call.
        for (RValue* a : args) raw.push_back(*a);
        const int32_t index = Function_IndexOf(name);
        // An ASSERT leaves only this helper, not the calling test, which goes on with its result
        // unchanged.
        ASSERT_GE(index, 0) << name;
        // No self or other instance is passed. With no arguments the pointer is null and the count
        // 0.
        Function_GetEntry(index)->routine(&result->v, nullptr, nullptr, static_cast<int>(raw.size()),
                                          raw.empty() ? nullptr : raw.data());
    }
    // Has to be declared before m_dialogs: members are destroyed in reverse order, so the provider
    // outlives the scope object that points to it.
    DialogFunctionProvider m_fake{FakeMessage, FakeQuestion, FakeInput, FakeLogin, FakeFile};
    ProviderScope<IDialogProvider> m_dialogs{Dialog_SetProvider, &m_fake};
};

TEST_F(DialogsTest, AsyncMessagesAreShownOneAfterAnotherEachWithItsOwnEvent) {
    // The scripted player answers at once, so a dialog is finished as soon as it is shown; what
    // the test follows is when each one gets shown.
    g_script.answers = {DialogAnswer::Ok, DialogAnswer::Ok, DialogAnswer::Ok};
    Value a("first"), b("second"), c(3.0);
    Value r1, r2, r3;
    Call("show_message_async", {&a.v}, &r1);
    Call("show_message_async", {&b.v}, &r2);
    Call("show_message_async", {&c.v}, &r3);
    EXPECT_EQ(r2.v.real, r1.v.real + 1);
    EXPECT_EQ(r3.v.real, r2.v.real + 1);
    // Only the first is up until its answer is delivered.
    EXPECT_THAT(g_script.shown, ElementsAre("message:first"));
    // The dialog already on show counts as queued until its event has gone out.
    EXPECT_EQ(Dialog_QueuedCount(), 3u);

    std::vector<Event> events = DispatchFrame();
    // One dispatch delivers all three: handing over an event shows the next dialog, whose
    // immediate answer joins the same dispatch. The number 3.0 is shown as "3".
    ASSERT_EQ(events.size(), 3u);
    EXPECT_THAT(g_script.shown, ElementsAre("message:first", "message:second", "message:3"));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].subtype, DIALOG_EVENT_SUBTYPE);
        EXPECT_EQ(events[i].Real("id"), r1.v.real + static_cast<double>(i));
        EXPECT_EQ(events[i].Real("status"), 1.0);
    }
    EXPECT_EQ(Dialog_QueuedCount(), 0u);
    EXPECT_EQ(Async_RequestCount(), 0u);
    // Each event is delivered once, so a second frame finds nothing.
    EXPECT_TRUE(DispatchFrame().empty());
}

TEST_F(DialogsTest, AsyncInputAndQuestionMaps) {
    g_script.answers = {DialogAnswer::Ok, DialogAnswer::Cancel, DialogAnswer::Ok, DialogAnswer::Cancel};
    // Only the two inputs take texts; the questions take answers alone. "ignored" belongs to the
    // cancelled input and must not reach its event.
    g_script.texts = {"12.5", "ignored"};
    const int32_t input = Dialog_RequestInput("cap", "How many?", "3");
    const int32_t cancelled = Dialog_RequestInput("cap", "Name?", nullptr);
    const int32_t yes = Dialog_RequestQuestion("cap", "Sure?");
    const int32_t no = Dialog_RequestQuestion("cap", "Really?");
    std::vector<Event> events = DispatchFrame();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Real("id"), input);
    EXPECT_EQ(events[0].Text("result"), "12.5");
    // The map carries the answer twice, as typed text and as the number read from it.
    EXPECT_EQ(events[0].Real("value"), 12.5);
    EXPECT_EQ(events[0].Real("status"), 1.0);
    EXPECT_EQ(events[1].Real("id"), cancelled);
    EXPECT_EQ(events[1].Text("result"), "");
    EXPECT_EQ(events[1].Real("value"), 0.0);
    EXPECT_EQ(events[1].Real("status"), 0.0);
    EXPECT_EQ(events[2].Real("id"), yes);
    // A confirmed question reports the text "1" and the value 1, while a refused one gives empty
    // text and 0, just like a cancelled input.
    EXPECT_EQ(events[2].Text("result"), "1");
    EXPECT_EQ(events[2].Real("value"), 1.0);
    EXPECT_EQ(events[2].Real("status"), 1.0);
    EXPECT_EQ(events[3].Real("id"), no);
    EXPECT_EQ(events[3].Text("result"), "");
    EXPECT_EQ(events[3].Real("value"), 0.0);
    EXPECT_EQ(events[3].Real("status"), 0.0);
    // The null default of the second request reaches the dialog as empty text.
    EXPECT_THAT(g_script.defaults, ElementsAre("3", ""));
}

TEST_F(DialogsTest, LoginStatusIsTheUserNameLengthPlusOne) {
    g_script.answers = {DialogAnswer::Ok, DialogAnswer::Ok, DialogAnswer::Cancel};
    // In the second text nothing comes before the newline, so that player confirms with a password
    // but no name.
    g_script.texts = {"alice\ns3cret#x", "\npw", "bob\npw"};
    const int32_t id = Dialog_RequestLogin("default_user", "default_pw");
    Dialog_RequestLogin("", "");
    Dialog_RequestLogin("", "");
    std::vector<Event> events = DispatchFrame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Real("id"), id);
    EXPECT_EQ(events[0].Text("username"), "alice");
    EXPECT_EQ(events[0].Text("password"), "s3cret#x");
    // "alice" has five letters, so the status is 5 + 1 = 6. An empty name gives 0 rather than 1,
    // which makes it look the same as a cancelled login.
    EXPECT_EQ(events[0].Real("status"), 6.0);
    EXPECT_EQ(events[1].Real("status"), 0.0);  // OK with an empty user name
    EXPECT_EQ(events[1].Text("username"), "");
    EXPECT_EQ(events[2].Real("status"), 0.0);  // cancelled
    EXPECT_EQ(events[2].Text("username"), "");
    EXPECT_EQ(events[2].Text("password"), "");
    EXPECT_EQ(g_script.defaults[0], "default_user/default_pw");
}

TEST_F(DialogsTest, NothingShownMeansCancelled) {
    // The program's dialogs show nothing in a headless run.
    const ProviderScope<IDialogProvider> programDialogs{Dialog_SetProvider, &Dialog_EngineProvider()};
    ProcessSettings& settings = Process_Settings();
    const bool wasHeadless = settings.headless;
    settings.headless = true;
    Value prompt("p"), initial("d");
    // The three results start at -7 to show who writes: get_string stores empty text,
    // show_question stores 0, and get_integer leaves its result alone.
    Value text(-7.0), number(-7.0), question(-7.0);
    Call("get_string", {&prompt.v, &initial.v}, &text);
    Call("get_integer", {&prompt.v, &initial.v}, &number);
    Call("show_question", {&prompt.v}, &question);
    EXPECT_EQ(text.Text(), "");
    EXPECT_EQ(number.v.real, -7.0);  // unchanged
    EXPECT_EQ(question.v.real, 0.0);
    const int32_t message = Dialog_RequestMessage("c", "m");
    const int32_t input = Dialog_RequestInput("c", "p", "d");
    const int32_t login = Dialog_RequestLogin("u", "p");
    // Requests that cannot be shown still get their ids and events, so a program waiting for an
    // answer is not left hanging. Status 0 marks each as cancelled.
    std::vector<Event> events = DispatchFrame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Real("id"), message);
    EXPECT_EQ(events[0].Real("status"), 0.0);
    EXPECT_EQ(events[1].Real("id"), input);
    EXPECT_EQ(events[1].Real("status"), 0.0);
    EXPECT_EQ(events[2].Real("id"), login);
    EXPECT_EQ(events[2].Real("status"), 0.0);
    Value filter("Text|*.txt"), name("a.txt");
    Value path(-7.0);
    Call("get_save_filename", {&filter.v, &name.v}, &path);
    EXPECT_EQ(path.Text(), "");
    // The setting belongs to the whole process, so the earlier value is put back for the tests
    // that follow.
    settings.headless = wasHeadless;
}

struct IntegerCase {
    DialogAnswer answer;
    const char* typed;
    double result;
};

// Despite the builtin's name a fraction is kept: 12.5 stays 12.5. Empty or unreadable text counts
// as 0, and "-3e2" is read with its exponent as -300. Cancel leaves the -7 in place.
TEST_F(DialogsTest, GetIntegerReadsANumberOrLeavesTheResult) {
    const IntegerCase cases[] = {
        {DialogAnswer::Ok, "12.5", 12.5},
        {DialogAnswer::Ok, "", 0.0},
        {DialogAnswer::Ok, "abc", 0.0},
        {DialogAnswer::Ok, "-3e2", -300.0},
        {DialogAnswer::Cancel, "99", -7.0},
    };
    for (const IntegerCase& c : cases) {
        // Assigning whole queues, rather than adding to them, drops anything an earlier case left
        // over.
        g_script.answers = {c.answer};
        g_script.texts = {c.typed};
        Value prompt("n"), initial(4.0);
        Value result(-7.0);
        Call("get_integer", {&prompt.v, &initial.v}, &result);
        EXPECT_EQ(RValue_Kind(&result.v), VALUE_REAL);
        EXPECT_EQ(result.v.real, c.result) << c.typed;
    }
    EXPECT_EQ(g_script.defaults.back(), "4");  // the default is printed as a value
}

TEST_F(DialogsTest, AnswersAreCutToTheBufferWithoutSplittingACharacter) {
    std::string typed(8192, 'a');
    // The accented letter takes two bytes, the 8193rd and 8194th. A cut between them would leave a
    // broken character, so it has to go as a whole and 8192 letters remain.
    typed += "\xC3\xA9tail";
    g_script.answers = {DialogAnswer::Ok, DialogAnswer::Ok};
    g_script.texts = {typed, std::string(10000, 'b')};
    Value prompt("p"), initial("");
    Value first, second;
    Call("get_string", {&prompt.v, &initial.v}, &first);
    Call("get_string", {&prompt.v, &initial.v}, &second);
    EXPECT_EQ(first.Text(), std::string(8192, 'a'));
    // Plain one-byte letters have nothing to split, so this answer fills the limit exactly.
    EXPECT_EQ(second.Text().size(), DIALOG_TEXT_MAX);
}

TEST_F(DialogsTest, InputStateIsClearedExceptAfterTheAsyncInputForms) {
    g_script.answers = {DialogAnswer::Ok, DialogAnswer::Ok, DialogAnswer::Ok, DialogAnswer::Ok};
    Value text("x"), other("y");
    Value result;
    const int32_t key = 'A';
    // Pretends that A is held down. A call that clears the input state makes the key read as
    // released.
    IO_Frame().keyHeld[key] = 1;
    Call("show_message", {&text.v}, &result);
    EXPECT_FALSE(IO_KeyDown(key));
    IO_Frame().keyHeld[key] = 1;
    // None of these three may clear the input, so the key set once before them must still be down
    // after the last.
    Call("get_string_async", {&text.v, &other.v}, &result);
    Call("get_integer_async", {&text.v, &other.v}, &result);
    Call("get_login_async", {&text.v, &other.v}, &result);
    EXPECT_TRUE(IO_KeyDown(key));
    // No frame has been dispatched, so this question still waits behind the earlier dialogs. The
    // input is cleared by the request itself, not by showing the dialog.
    Call("show_question_async", {&text.v}, &result);
    EXPECT_FALSE(IO_KeyDown(key));
}

TEST_F(DialogsTest, ShowMessageKeepsTheResult) {
    g_script.answers = {DialogAnswer::Ok};
    Value text("hello");
    Value result(-7.0);
    Call("show_message", {&text.v}, &result);
    // The message builtin returns nothing, so the -7 from before the call is still there.
    EXPECT_EQ(result.v.real, -7.0);
    EXPECT_THAT(g_script.shown, ElementsAre("message:hello"));
}

TEST_F(DialogsTest, CompletionOfAnUnlistedRequestIsIgnored) {
    // Neither id was ever requested. Such an answer must be dropped quietly, without posting an
    // event.
    Dialog_Complete(123456, 1, "x");
    Dialog_CompleteLogin(123457, 3, "abc#d");
    EXPECT_TRUE(DispatchFrame().empty());
}

TEST_F(DialogsTest, FileDialogsAllowTheChosenPathOnly) {
    g_script.answers = {DialogAnswer::Ok, DialogAnswer::Ok, DialogAnswer::Cancel};
    // The third path goes with the cancelled dialog: the player had picked a file, but it must be
    // neither returned nor allowed.
    g_script.texts = {"/home/p/notes.txt", "/home/p/in.png", "/home/p/never"};
    Value filter("Text files|*.txt|All files|*.*"), name("notes.txt"), folder("/home/p"), title("Save");
    Value saved, opened, cancelled;
    Call("get_save_filename_ext", {&filter.v, &name.v, &folder.v, &title.v}, &saved);
    // Saving passes on the extension of the first filter entry, whereas opening passes none.
    EXPECT_EQ(g_script.lastExtension, "txt");
    Call("get_open_filename", {&filter.v, &name.v}, &opened);
    EXPECT_EQ(g_script.lastExtension, "(none)");
    Call("get_open_filename", {&filter.v, &name.v}, &cancelled);
    EXPECT_EQ(saved.Text(), "/home/p/notes.txt");
    EXPECT_EQ(opened.Text(), "/home/p/in.png");
    EXPECT_EQ(cancelled.Text(), "");
    // The lists are separate: a path chosen for saving may be written but not read, and one chosen
    // for opening the other way round.
    EXPECT_TRUE(Sandbox_IsWhitelisted(SANDBOX_WRITE, "/home/p/notes.txt"));
    EXPECT_FALSE(Sandbox_IsWhitelisted(SANDBOX_READ, "/home/p/notes.txt"));
    EXPECT_TRUE(Sandbox_IsWhitelisted(SANDBOX_READ, "/home/p/in.png"));
    EXPECT_FALSE(Sandbox_IsWhitelisted(SANDBOX_WRITE, "/home/p/in.png"));
    EXPECT_FALSE(Sandbox_IsWhitelisted(SANDBOX_READ, "/home/p/never"));
}

TEST(DialogFilterTest, ListAndDefaultExtension) {
    // Each bar becomes a NUL and two more close the list. The length is spelled out because the
    // text contains NULs: 5 + 6 + 4 + 4 + 1 = 20.
    EXPECT_EQ(Dialog_FilterList("Text|*.txt|All|*.*"), std::string("Text\0*.txt\0All\0*.*\0\0", 20));
    EXPECT_EQ(Dialog_DefaultExtension("Text|*.txt|All|*.*"), "txt");
    // With several patterns in one entry the first counts, and the extension ends at the
    // semicolon.
    EXPECT_EQ(Dialog_DefaultExtension("Images|*.png;*.jpg"), "png");
    EXPECT_EQ(Dialog_DefaultExtension("Save.games|*.sav"), "sav");  // the dot after the first "|"
    // Without a dot in the pattern, without any bar, or with a null filter there is no default
    // extension, and the result is empty.
    EXPECT_EQ(Dialog_DefaultExtension("All|*"), "");
    EXPECT_EQ(Dialog_DefaultExtension("no bars"), "");
    EXPECT_EQ(Dialog_DefaultExtension(nullptr), "");
}

TEST_F(DialogsTest, ShowErrorTakesTheMessageLiterally) {
    // The percent signs have to come out as written. Used as a format string, this message would
    // make %s and %n look for arguments that were not passed.
    Value message("100% %s %n sure"), abort(0.0);
    Value result;
    EXPECT_EQ(ReportOf([&] { Call("show_error", {&message.v, &abort.v}, &result); }), "100% %s %n sure");
}

TEST_F(DialogsTest, ShowInfoAndLoadInfoAreNotSupported) {
    ConsoleCapture debug(DebugConsole);
    Value result;
    Call("show_info", {}, &result);
    EXPECT_EQ(debug.Text(), "show_info(str) not supported\n");
    // Empties the captured text so that the next check sees only what load_info prints.
    debug.Clear();
    Value name("info.txt");
    Value answer(7.0);
    Call("load_info", {&name.v}, &answer);
    EXPECT_EQ(debug.Text(), "load_info(str) not supported\n");
    EXPECT_EQ(RValue_Kind(&answer.v), VALUE_REAL);
    // The 7 put in beforehand is overwritten: load_info returns a real 0 even though it is not
    // supported.
    EXPECT_EQ(answer.v.real, 0.0);
}

TEST(AsyncRequestTest, IdsCountUpAndCompletedRequestsAreDeliveredOldestFirst) {
    // A local struct, because C++ allows no function inside a function and the request wants a
    // plain callback. It fills the event map and returns the event's subtype, here 62.
    struct Fill {
        static int32_t Done(HTTP_REQ_CONTEXT* request, AsyncEventMap* map) {
            AsyncEventMap_AddReal(map, "id", request->id);
            AsyncEventMap_AddText(map, "data", request->data.data());
            return 62;
        }
    };
    // Reads the next id without using it up, so the test does not depend on requests made earlier
    // in the process.
    const int32_t next = Async_PeekNextId();
    // The constructor lists the request, which is why it can be completed by its id alone. The
    // test does not delete these objects, and it does not touch the two completed ones after the
    // dispatch.
    auto* first = new HTTP_REQ_CONTEXT("http://a", Fill::Done, nullptr, false);
    auto* second = new HTTP_REQ_CONTEXT(nullptr, Fill::Done, nullptr, false);
    auto* pending = new HTTP_REQ_CONTEXT(nullptr, Fill::Done, nullptr, true);
    EXPECT_EQ(first->id, next);
    EXPECT_EQ(second->id, next + 1);
    EXPECT_EQ(pending->id, next + 2);
    // Completed in the opposite order to creation, to show that delivery goes by the age of the
    // request. The length 4 includes the closing NUL, so Done can read the data as a C string.
    EXPECT_TRUE(Async_CompleteRequest(second->id, 200, "two", 4));
    EXPECT_TRUE(Async_CompleteRequest(first->id, 200, "one", 4));
    EXPECT_FALSE(Async_CompleteRequest(next + 99, 200, "x", 2));
    AsyncEventMap posted;
    AsyncEventMap_AddText(&posted, "k", "v");
    // An event posted directly needs no request behind it. It carries its own subtype and arrives
    // after the completed requests.
    Async_PostEvent(posted, 70);
    std::vector<std::pair<int32_t, std::string>> seen;
    EXPECT_EQ(Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
                  const AsyncEventEntry* data = AsyncEventMap_Find(map, "data");
                  // The posted event has no "data" entry, so its text is read from "k" instead.
                  seen.emplace_back(subtype, data != nullptr ? data->text : AsyncEventMap_Find(map, "k")->text);
              }),
              3);
    EXPECT_THAT(seen, ElementsAre(std::make_pair(62, std::string("one")), std::make_pair(62, std::string("two")),
                                  std::make_pair(70, std::string("v"))));
    EXPECT_TRUE(Async_IsListed(pending->id));
    // The unfinished request is the only one left after the dispatch; it would wait for its
    // completion, but the reset below removes it too.
    EXPECT_EQ(Async_RequestCount(), 1u);
    File_ResetState();
    EXPECT_EQ(Async_RequestCount(), 0u);
}

}  // namespace
