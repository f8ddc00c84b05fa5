// Dialog requests: the queue of asynchronous dialogs, their completion and
// event maps, the modal forms and the default back end.
#include "engine/core/sandbox.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/host/dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

#include "engine/core/file_areas.h"
#include "engine/core/process.h"
#include "engine/host/dialog_form.h"
#include "engine/host/host_state.h"
#include "engine/file/async_request.h"
#include "platform/time/clock.h"
#include "platform/window/window_system.h"

// An asynchronous dialog request: the request record plus copies of the texts
// it was made with.
struct DIALOG_REQ_CONTEXT : HTTP_REQ_CONTEXT {
    // Copies the texts, because a request may wait behind others and be shown long after the
    // caller's strings are gone. Null becomes an empty text.
    DIALOG_REQ_CONTEXT(DialogKind dialogKind, AsyncCompletionRoutine routine, const char* captionText,
                       const char* promptText, const char* defaultValue)
        : HTTP_REQ_CONTEXT(nullptr, routine, nullptr, false),
          kind(dialogKind),
          caption(captionText != nullptr ? captionText : ""),
          prompt(promptText != nullptr ? promptText : ""),
          defaultText(defaultValue != nullptr ? defaultValue : "") {}

    // Selects the form or provider call when the request's turn comes.
    DialogKind kind;
    std::string caption;
    std::string prompt;       // prompt, question or message; the login's user name
    std::string defaultText;  // default answer; the login's password
};

namespace {

// The state all dialog requests share. The queue holds the requests in order, and the open one
// stays at its front until it is finished. openId is the open request's id, or -1, and showing is
// set while ShowRequest runs. form, formWindow and formKind describe a request window that is
// waiting for its answer. A request goes from QueueRequest through Dialog_ShowNext to ShowRequest,
// is completed by id, and its completion routine calls FinishRequest, which starts the next.
HostState::Dialogs& State() { return Host_State().dialogs; }

// Cuts a text to the shared buffer size without splitting a UTF-8 character.
std::string CutToBuffer(std::string text) {
    if (text.size() <= DIALOG_TEXT_MAX) return text;
    // text[end] is the first byte to be dropped. If it is a continuation byte, the cut would fall
    // inside a character, so end moves back to that character's lead byte. A two-byte character
    // lying across the limit is dropped whole, leaving DIALOG_TEXT_MAX - 1 bytes.
    size_t end = DIALOG_TEXT_MAX;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// --- default back end ---------------------------------------------------------------
bool CanShowDialogs() {
    // Guards the message boxes. A headless run, an SDL video driver without a screen, or an
    // environment that names neither an X11 nor a Wayland display all mean that no box is
    // attempted.
    if (Process_Settings().headless) return false;
    const char* driver = getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (strcmp(driver, "dummy") == 0 || strcmp(driver, "offscreen") == 0)) return false;
    return getenv("DISPLAY") != nullptr || getenv("WAYLAND_DISPLAY") != nullptr;
}

DialogAnswer DefaultMessage(const char* caption, const char* text) {
    if (!CanShowDialogs()) return DialogAnswer::Unavailable;
    WindowMessageBoxAnswer answer = WindowSystem_Get().MessageBox(caption, text, WindowMessageBoxButtons::Ok);
    // Any result except a failure counts as shown, since a message has nothing to decide.
    return answer == WindowMessageBoxAnswer::Failed ? DialogAnswer::Unavailable : DialogAnswer::Ok;
}

DialogAnswer DefaultQuestion(const char* caption, const char* text) {
    if (!CanShowDialogs()) return DialogAnswer::Unavailable;
    WindowMessageBoxAnswer answer = WindowSystem_Get().MessageBox(caption, text, WindowMessageBoxButtons::YesNo);
    if (answer == WindowMessageBoxAnswer::Failed) return DialogAnswer::Unavailable;
    // Everything other than a clear Yes counts as No.
    return answer == WindowMessageBoxAnswer::Yes ? DialogAnswer::Ok : DialogAnswer::Cancel;
}

// Opens a dialog window for the form and draws it; 0 when none can be shown
// (headless runs, no display).
int32_t OpenFormWindow(const CDialogForm& form) {
    if (Process_Settings().headless) return 0;
    // The size is taken from the finished form, so prompt wrapping must be done before this call.
    // The first picture is presented at once, because PumpForm draws only after an event or on a
    // refresh.
    const int32_t window = WindowSystem_Get().OpenDialogWindow(form.Title().c_str(), form.Width(), form.Height());
    if (window == 0) return 0;
    std::vector<uint8_t> pixels;
    form.Draw(&pixels);
    WindowSystem_Get().PresentDialog(window, pixels.data(), form.Width(), form.Height());
    return window;
}

// Feeds the window's waiting events to the form and redraws it after them
// (or, with `refresh`, anyway: a window that was covered shows it again).
void PumpForm(CDialogForm* form, int32_t window, bool refresh) {
    IWindowSystem& system = WindowSystem_Get();
    WindowEvent event;
    bool changed = refresh;
    // Stops as soon as an event finishes the form and leaves the remaining events unread.
    while (!form->Done() && system.PollDialogEvent(window, &event)) {
        form->Handle(event);
        changed = true;
    }
    // A finished form is not redrawn, as both callers close its window next.
    if (changed && !form->Done()) {
        std::vector<uint8_t> pixels;
        form->Draw(&pixels);
        system.PresentDialog(window, pixels.data(), form->Width(), form->Height());
    }
}

// Runs a form until it is answered, blocking the frame.
DialogAnswer RunModal(CDialogForm* form) {
    const int32_t window = OpenFormWindow(*form);
    // The caller cannot tell this from a provider that shows nothing: both give Unavailable.
    if (window == 0) return DialogAnswer::Unavailable;
    for (int32_t idle = 0; !form->Done(); ++idle) {
        // Each pass sleeps 10 ms and every 25th forces a redraw, so a window that was covered is
        // repainted about four times a second.
        PumpForm(form, window, idle % 25 == 24);
        if (!form->Done()) Clock_SleepUs(10000);
    }
    WindowSystem_Get().CloseDialogWindow(window);
    return form->Answer();
}

DialogAnswer FormInput(const char* caption, const char* prompt, const char* defaultText, std::string* answer) {
    std::unique_ptr<CDialogForm> form = CDialogForm::MakeInput(caption, prompt, defaultText);
    const DialogAnswer result = RunModal(form.get());
    // The output is written only on Ok; after Cancel or Unavailable the caller's string is
    // unchanged. The login and file variants below keep the same rule.
    if (result == DialogAnswer::Ok) *answer = form->FieldText(0);
    return result;
}

DialogAnswer FormLogin(const char* caption, const char* user, const char* password, std::string* userOut,
                       std::string* passwordOut) {
    std::unique_ptr<CDialogForm> form = CDialogForm::MakeLogin(caption, user, password);
    const DialogAnswer result = RunModal(form.get());
    if (result == DialogAnswer::Ok) {
        *userOut = form->FieldText(0);
        *passwordOut = form->FieldText(1);
    }
    return result;
}

// The folders a file dialog may browse: the save area and the game's folder.
std::vector<std::string> AllowedPlaces() {
    // The order matters: MakeFile starts in the first place when the requested folder cannot be
    // used, so the save area comes before the game's folder.
    std::vector<std::string> places;
    const std::string save = OSFile_SaveRoot();
    if (!save.empty()) places.push_back(save);
    std::string probe;
    // The bundle folder is found by mapping the file name "a" and cutting off the two characters
    // "/a": "/games/x/a" gives "/games/x". It is left out if it equals the save area, which would
    // otherwise be listed twice.
    if (OSFile_MapBundle("a", &probe) && probe.size() > 2) {
        const std::string bundle = probe.substr(0, probe.size() - 2);
        if (std::find(places.begin(), places.end(), bundle) == places.end()) places.push_back(bundle);
    }
    return places;
}

DialogAnswer FormFile(bool save, const char* filter, const char* name, const char* folder, const char* title,
                      const char* defaultExtension, std::string* path) {
    // The places limit where the form can browse, so the chosen path is always a plain name inside
    // a folder reached from one of them.
    std::unique_ptr<CDialogForm> form =
        CDialogForm::MakeFile(save, filter, name, folder, title, defaultExtension, AllowedPlaces());
    const DialogAnswer result = RunModal(form.get());
    if (result == DialogAnswer::Ok) *path = form->ChosenPath();
    return result;
}

// The program's dialogs: message boxes through the window layer, the forms
// in dialog windows (nothing when headless).
class CEngineDialogProvider final : public IDialogProvider {
public:
    DialogAnswer Message(const char* caption, const char* text) override { return DefaultMessage(caption, text); }
    DialogAnswer Question(const char* caption, const char* text) override { return DefaultQuestion(caption, text); }
    DialogAnswer Input(const char* caption, const char* prompt, const char* defaultText,
                       std::string* answer) override {
        return FormInput(caption, prompt, defaultText, answer);
    }
    DialogAnswer Login(const char* caption, const char* user, const char* password, std::string* userOut,
                       std::string* passwordOut) override {
        return FormLogin(caption, user, password, userOut, passwordOut);
    }
    DialogAnswer File(bool save, const char* filter, const char* name, const char* folder, const char* title,
                      const char* defaultExtension, std::string* path) override {
        return FormFile(save, filter, name, folder, title, defaultExtension, path);
    }
    // Makes ShowRequest try a window that the frame pumps before it falls back to the blocking
    // calls above. Those calls also serve the modal functions.
    bool OpensRequestWindows() override { return true; }
};

// Has static lifetime because Dialog_InstallProvider hands out its address and the provider must
// outlast every later call.
CEngineDialogProvider g_dialogProvider;

// --- completion routines ------------------------------------------------------------
std::string RequestText(const HTTP_REQ_CONTEXT* request) {
    // Copies up to the first zero byte, or all of the data if there is none, so the buffer need
    // not be terminated.
    if (request->data.empty()) return "";
    return std::string(request->data.data(), strnlen(request->data.data(), request->data.size()));
}

// Takes the request out of the dialog queue and shows the next one.
void FinishRequest(HTTP_REQ_CONTEXT* request) {
    // Runs at the end of each completion routine. The request has to leave the queue and openId
    // has to be reset before Dialog_ShowNext is called, since that function takes the front entry
    // and refuses to start while a dialog is open. A request no longer in the queue, for instance
    // after Dialog_ResetQueue, is simply not found.
    HostState::Dialogs& s = State();
    auto it = std::find(s.queue.begin(), s.queue.end(), request);
    if (it != s.queue.end()) s.queue.erase(it);
    if (s.openId == request->id) s.openId = -1;
    Dialog_ShowNext();
}

int32_t Dialog_OnInputDone(HTTP_REQ_CONTEXT* request, AsyncEventMap* map) {
    std::string text = RequestText(request);
    AsyncEventMap_AddReal(map, "id", request->id);
    AsyncEventMap_AddText(map, "result", text.c_str());
    // strtod reads the leading number only: "12abc" gives 12, and a text without a number gives 0.
    AsyncEventMap_AddReal(map, "value", strtod(text.c_str(), nullptr));
    AsyncEventMap_AddReal(map, "status", request->httpStatus);
    // Comes after the map is filled, because it may show the next dialog, which with some
    // providers blocks until answered.
    FinishRequest(request);
    return DIALOG_EVENT_SUBTYPE;
}

int32_t Dialog_OnQuestionDone(HTTP_REQ_CONTEXT* request, AsyncEventMap* map) {
    std::string text = RequestText(request);
    AsyncEventMap_AddReal(map, "id", request->id);
    AsyncEventMap_AddText(map, "result", text.c_str());
    // Only status 1 counts as yes, so No, a closed window and a dialog that could not be shown all
    // give 0.
    AsyncEventMap_AddReal(map, "value", request->httpStatus == 1 ? 1.0 : 0.0);
    AsyncEventMap_AddReal(map, "status", request->httpStatus);
    FinishRequest(request);
    return DIALOG_EVENT_SUBTYPE;
}

// A message has no answer to report, so the map carries just the id and the status.
int32_t Dialog_OnMessageDone(HTTP_REQ_CONTEXT* request, AsyncEventMap* map) {
    AsyncEventMap_AddReal(map, "id", request->id);
    AsyncEventMap_AddReal(map, "status", request->httpStatus);
    FinishRequest(request);
    return DIALOG_EVENT_SUBTYPE;
}

// Undoes the packing of Dialog_CompleteLogin, where the status is the user name's length plus one
// and a zero byte parts the two texts. For "bob", zero, "pw" with status 4, userLength is 3, the
// user is "bob" and the password starts at index 4.
int32_t Dialog_OnLoginDone(HTTP_REQ_CONTEXT* request, AsyncEventMap* map) {
    std::vector<char> data = request->data;
    data.push_back('\0');  // never empty, always terminated
    size_t userLength = request->httpStatus > 0 ? static_cast<size_t>(request->httpStatus - 1) : 0;
    // The length is bounded by the data as well as by the status, so a status larger than the data
    // cannot read past its end.
    std::string user(data.data(), strnlen(data.data(), std::min(userLength, data.size())));
    std::string password;
    if (data.size() > userLength + 1) {
        const char* rest = data.data() + userLength + 1;
        password.assign(rest, strnlen(rest, data.size() - userLength - 1));
    }
    AsyncEventMap_AddReal(map, "id", request->id);
    AsyncEventMap_AddText(map, "username", user.c_str());
    AsyncEventMap_AddText(map, "password", password.c_str());
    AsyncEventMap_AddReal(map, "status", request->httpStatus);
    FinishRequest(request);
    return DIALOG_EVENT_SUBTYPE;
}

// Completes the open request from its answered form.
void CompleteFromForm(int32_t id, DialogKind kind, const CDialogForm& form) {
    // The counterpart of the switch in ShowRequest for forms answered in their own window. Both
    // report the same status and text for the same answer, so the completion routines need not
    // know which way a dialog was shown.
    const bool ok = form.Answer() == DialogAnswer::Ok;
    switch (kind) {
        case DialogKind::Input:
            // The temporary string behind c_str() lives until the end of the full statement, so
            // the pointer is valid throughout the call.
            Dialog_Complete(id, ok ? 1 : 0, ok ? CutToBuffer(form.FieldText(0)).c_str() : "");
            break;
        case DialogKind::Question: Dialog_Complete(id, ok ? 1 : 0, ok ? "1" : ""); break;
        // Closing the window counts like pressing OK: the message has been seen either way.
        case DialogKind::Message: Dialog_Complete(id, 1, "OK"); break;
        case DialogKind::Login: {
            if (!ok) {
                Dialog_CompleteLogin(id, 0, "");
                break;
            }
            const std::string user = form.FieldText(0);
            const std::string text = CutToBuffer(user + "#" + form.FieldText(1));
            // The length tells where the user name ends, so a "#" inside the name does no harm. It
            // is limited to the text's size in case cutting removed part of the name.
            Dialog_CompleteLogin(id, static_cast<int32_t>(std::min(user.size(), text.size())), text.c_str());
            break;
        }
    }
}

// The default back end shows an asynchronous request in a dialog window that
// the frame pumps (Dialog_PumpOpen); false when no window can be opened.
bool OpenRequestWindow(DIALOG_REQ_CONTEXT* request) {
    // Builds the form by the request's kind. Messages and questions become forms as well here,
    // where the modal functions use the window layer's message box.
    std::unique_ptr<CDialogForm> form;
    switch (request->kind) {
        case DialogKind::Input:
            form = CDialogForm::MakeInput(request->caption.c_str(), request->prompt.c_str(), request->defaultText.c_str());
            break;
        case DialogKind::Question: form = CDialogForm::MakeMessage(request->caption.c_str(), request->prompt.c_str(), true); break;
        case DialogKind::Message: form = CDialogForm::MakeMessage(request->caption.c_str(), request->prompt.c_str(), false); break;
        case DialogKind::Login:
            form = CDialogForm::MakeLogin(request->caption.c_str(), request->prompt.c_str(), request->defaultText.c_str());
            break;
    }
    const int32_t window = OpenFormWindow(*form);
    // The shared state is touched only once the window exists. On failure the form is discarded
    // and the caller goes on to the blocking calls.
    if (window == 0) return false;
    HostState::Dialogs& s = State();
    s.form = std::move(form);
    s.formWindow = window;
    s.formKind = request->kind;
    return true;
}

// Runs the back end for the open request and completes it with the answer.
void ShowRequest(DIALOG_REQ_CONTEXT* request) {
    IDialogProvider& dialogs = Dialog_Provider();
    // With a window open the function returns without an answer, and Dialog_PumpOpen completes the
    // request in a later frame. Otherwise one of the calls below blocks and the request is
    // completed before returning.
    if (dialogs.OpensRequestWindows() && OpenRequestWindow(request)) return;
    const char* caption = request->caption.c_str();
    // Taken before the provider runs, and in each case completing is the last step, so the request
    // is not read again after it has been completed.
    int32_t id = request->id;
    switch (request->kind) {
        case DialogKind::Input: {
            std::string answer;
            DialogAnswer result = dialogs.Input(caption, request->prompt.c_str(), request->defaultText.c_str(), &answer);
            if (result == DialogAnswer::Ok) {
                Dialog_Complete(id, 1, CutToBuffer(answer).c_str());
            } else {
                Dialog_Complete(id, 0, "");
            }
            break;
        }
        case DialogKind::Question: {
            // Cancel and Unavailable both become status 0 with an empty text.
            bool yes = dialogs.Question(caption, request->prompt.c_str()) == DialogAnswer::Ok;
            Dialog_Complete(id, yes ? 1 : 0, yes ? "1" : "");
            break;
        }
        case DialogKind::Message: {
            // Here only Unavailable gives status 0, which tells the receiver that the message was
            // not shown.
            bool shown = dialogs.Message(caption, request->prompt.c_str()) != DialogAnswer::Unavailable;
            Dialog_Complete(id, shown ? 1 : 0, shown ? "OK" : "");
            break;
        }
        case DialogKind::Login: {
            std::string user;
            std::string password;
            DialogAnswer result =
                dialogs.Login(caption, request->prompt.c_str(), request->defaultText.c_str(), &user, &password);
            if (result == DialogAnswer::Ok) {
                // "bob" and "pw" become "bob#pw" with length 3. Cutting the joined text shortens
                // the password first, because it stands at the end.
                std::string text = CutToBuffer(user + "#" + password);
                int32_t length = static_cast<int32_t>(std::min(user.size(), text.size()));
                Dialog_CompleteLogin(id, length, text.c_str());
            } else {
                Dialog_CompleteLogin(id, 0, "");
            }
            break;
        }
    }
}

// Appends a request and returns its id, by which the later event refers to it. The queue stores
// plain pointers, and taking one out does not delete the request.
int32_t QueueRequest(DialogKind kind, AsyncCompletionRoutine routine, const char* caption, const char* prompt,
                     const char* defaultText) {
    auto* request = new DIALOG_REQ_CONTEXT(kind, routine, caption, prompt, defaultText);
    // Read before Dialog_ShowNext, which may run the whole dialog and complete the request.
    int32_t id = request->id;
    HostState::Dialogs& s = State();
    bool wasEmpty = s.queue.empty();
    s.queue.push_back(request);
    // Only a request that finds the queue empty starts at once; the others are started by
    // FinishRequest of the one before.
    if (wasEmpty) Dialog_ShowNext();
    return id;
}

}  // namespace

IDialogProvider& Dialog_EngineProvider() { return g_dialogProvider; }

void Dialog_InstallProvider() { Dialog_SetProvider(&g_dialogProvider); }

// Blocks until answered, bypassing the queue. The text is cut to the buffer size on the way in and
// on the way out, and on false *text keeps its old value.
bool Dialog_InputQueryModal(const char* caption, const char* prompt, const char* defaultText, std::string* text) {
    std::string answer;
    std::string initial = CutToBuffer(defaultText != nullptr ? defaultText : "");
    if (Dialog_Provider().Input(caption, prompt, initial.c_str(), &answer) != DialogAnswer::Ok) return false;
    *text = CutToBuffer(answer);
    return true;
}

// Returns whether the message was shown, not which button closed it.
bool Dialog_MessageModal(const char* caption, const char* message) {
    return Dialog_Provider().Message(caption, message) != DialogAnswer::Unavailable;
}

// False means No, but also that no dialog could be shown; the caller cannot tell the two apart.
bool Dialog_QuestionModal(const char* caption, const char* question) {
    return Dialog_Provider().Question(caption, question) == DialogAnswer::Ok;
}

int32_t Dialog_RequestInput(const char* caption, const char* prompt, const char* defaultText) {
    // The cut text is a temporary that lasts for this call, which is enough because the request
    // copies it.
    return QueueRequest(DialogKind::Input, Dialog_OnInputDone, caption, prompt,
                        CutToBuffer(defaultText != nullptr ? defaultText : "").c_str());
}

int32_t Dialog_RequestQuestion(const char* caption, const char* question) {
    return QueueRequest(DialogKind::Question, Dialog_OnQuestionDone, caption, question, nullptr);
}

int32_t Dialog_RequestMessage(const char* caption, const char* message) {
    return QueueRequest(DialogKind::Message, Dialog_OnMessageDone, caption, message, nullptr);
}

int32_t Dialog_RequestLogin(const char* username, const char* password) {
    // The login reuses the general slots: the user name travels as the prompt and the password as
    // the default text, and OpenRequestWindow and ShowRequest read them back that way.
    return QueueRequest(DialogKind::Login, Dialog_OnLoginDone, "Login", CutToBuffer(username != nullptr ? username : "").c_str(),
                        CutToBuffer(password != nullptr ? password : "").c_str());
}

void Dialog_ShowNext() {
    HostState::Dialogs& s = State();
    // Keeps to one dialog at a time. showing stops a nested call while a provider is still
    // running, and openId covers the time a window waits for its answer after ShowRequest has
    // returned. The request stays in the queue meanwhile.
    if (s.showing || s.openId >= 0 || s.queue.empty()) return;
    DIALOG_REQ_CONTEXT* request = s.queue.front();
    // Set before the dialog is shown, since a blocking provider gets its answer, and the request
    // its completion, inside ShowRequest.
    s.openId = request->id;
    s.showing = true;
    ShowRequest(request);
    s.showing = false;
}

void Dialog_Complete(int32_t id, int32_t status, const char* text) {
    if (text == nullptr) text = "";
    // The size includes the terminating zero, so even an empty answer passes one byte.
    Async_CompleteRequest(id, status, text, strlen(text) + 1);
}

// Packs two texts into one buffer. "bob#pw" with length 3 becomes "bob", zero, "pw" with status 4,
// and 7 bytes are passed on. The size comes from the string object because strlen would stop at
// the inner zero. The added one keeps a successful status above 0, and a length that is not
// positive or exceeds the text gives status 0.
void Dialog_CompleteLogin(int32_t id, int32_t userLength, const char* text) {
    std::string data = text != nullptr ? text : "";
    int32_t status = userLength;
    if (userLength > 0 && static_cast<size_t>(userLength) <= data.size()) {
        data[static_cast<size_t>(userLength)] = '\0';  // replaces the separator
        status = userLength + 1;
    } else {
        status = 0;
    }
    Async_CompleteRequest(id, status, data.c_str(), data.size() + 1);
}

// Includes the dialog now open, which leaves the queue only when it is finished.
size_t Dialog_QueuedCount() { return State().queue.size(); }

// Meant to be called repeatedly while a request window is open, and does nothing when there is
// none. Every 30th call redraws even without events.
void Dialog_PumpOpen() {
    HostState::Dialogs& s = State();
    if (s.form == nullptr) return;
    PumpForm(s.form.get(), s.formWindow, ++s.formFrames % 30 == 0);
    if (!s.form->Done()) return;
    WindowSystem_Get().CloseDialogWindow(s.formWindow);
    // The form is moved out and the window cleared before completing, because completion can lead
    // to the next request, whose own form and window are stored in the same fields.
    std::unique_ptr<CDialogForm> form = std::move(s.form);
    s.formWindow = 0;
    CompleteFromForm(s.openId, s.formKind, *form);
}

// Drops the open dialog and all waiting requests without completing them. The window is closed
// first, while its handle is still known.
void Dialog_ResetQueue() {
    HostState::Dialogs& s = State();
    if (s.form != nullptr) WindowSystem_Get().CloseDialogWindow(s.formWindow);
    s.form.reset();
    s.formWindow = 0;
    s.queue.clear();
    s.openId = -1;
    s.showing = false;
}

// "Text|*.txt" becomes "Text", zero, "*.txt" and then two zeros, the second marking the end of the
// list. As the result contains zero bytes, its length must come from size().
std::string Dialog_FilterList(const char* filter) {
    std::string list = filter != nullptr ? filter : "";
    std::replace(list.begin(), list.end(), '|', '\0');
    list += '\0';
    list += '\0';
    return list;
}

// Finds the first dot after the first bar: "Text|*.txt;*.md" leaves "txt;*.md", which is cut at
// the semicolon to "txt". A filter without a bar, or without a dot after it, gives an empty text,
// and then the save form adds no extension.
std::string Dialog_DefaultExtension(const char* filter) {
    if (filter == nullptr) return "";
    const char* bar = strchr(filter, '|');
    if (bar == nullptr) return "";
    const char* dot = strchr(bar + 1, '.');
    if (dot == nullptr) return "";
    // The extension of the first pattern ends where that pattern ends.
    std::string extension(dot + 1);
    return extension.substr(0, extension.find_first_of("|;"));
}

namespace {

// The shared path of both file dialogs. Null arguments become empty texts, and the proposed name
// is limited to 259 bytes. The default extension is passed for saving only; opening passes null.
std::string RunFileDialog(bool save, const char* filter, const char* name, const char* folder, const char* title) {
    std::string initial = name != nullptr ? name : "";
    if (initial.size() > 259) initial.resize(259);
    std::string extension = save ? Dialog_DefaultExtension(filter) : "";
    std::string path;
    DialogAnswer answer = Dialog_Provider().File(save, filter != nullptr ? filter : "", initial.c_str(),
                                         folder != nullptr ? folder : "", title != nullptr ? title : "",
                                         save ? extension.c_str() : nullptr, &path);
    // An empty result means that no file was chosen. Returning here also keeps the whitelist
    // unchanged unless the player confirmed a file.
    if (answer != DialogAnswer::Ok) return "";
    // The chosen file may now be written (save) or read (open) through the sandbox.
    if (!path.empty()) Sandbox_AddWhitelistEntry(save ? SANDBOX_WRITE : SANDBOX_READ, path.c_str(), false);
    return path;
}

}  // namespace

std::string Dialog_OpenFileName(const char* filter, const char* name, const char* folder, const char* title) {
    return RunFileDialog(false, filter, name, folder, title);
}

std::string Dialog_SaveFileName(const char* filter, const char* name, const char* folder, const char* title) {
    return RunFileDialog(true, filter, name, folder, title);
}

void Dialog_ClearInput() { IO_Clear(); }
