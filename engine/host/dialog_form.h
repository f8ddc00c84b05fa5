// The engine's own dialog form: a label, edit fields (a password field for
// the login), OK and Cancel, and for file dialogs a list of the folders and
// files of the places the sandbox allows. It reacts to the window layer's
// events (typed characters, Enter, Escape, Tab, arrows, clicks) and draws
// itself into RGBA pixels that a dialog window shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/dialogs.h"

struct WindowEvent;

// An edit field takes at most this many characters (any UTF-8 text).
constexpr size_t DIALOG_FIELD_MAX_CHARS = 4096;

struct DialogRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool Contains(int32_t px, int32_t py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class CDialogForm {
public:
    static std::unique_ptr<CDialogForm> MakeInput(const char* caption, const char* prompt, const char* defaultText);
    // A message with OK, or (yesNo) a question with Yes (Ok) and No (Cancel).
    static std::unique_ptr<CDialogForm> MakeMessage(const char* caption, const char* text, bool yesNo);
    static std::unique_ptr<CDialogForm> MakeLogin(const char* caption, const char* user, const char* password);
    // File dialogs: `places` are the folders the player may browse (the
    // first is the start unless `folder` lies inside one of them).
    static std::unique_ptr<CDialogForm> MakeFile(bool save, const char* filter, const char* name, const char* folder,
                                                 const char* title, const char* defaultExtension,
                                                 std::vector<std::string> places);

    void Handle(const WindowEvent& event);
    bool Done() const { return m_done; }
    DialogAnswer Answer() const { return m_answer; }
    // The text of edit field `index` (UTF-8).
    std::string FieldText(size_t index) const;
    // File dialogs: the chosen full path.
    const std::string& ChosenPath() const { return m_chosen; }

    const std::string& Title() const { return m_title; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    // width x height RGBA pixels of the form as it looks now.
    void Draw(std::vector<uint8_t>* rgba) const;

    // File dialogs: the folder shown ("" for the list of places) and its rows.
    const std::string& Folder() const { return m_folder; }
    const std::vector<std::string>& Rows() const { return m_rows; }
    int32_t Selected() const { return m_selected; }

private:
    struct Field {
        std::u32string text;
        size_t cursor = 0;
        bool password = false;
        std::string label;
        DialogRect box;
    };
    struct Button {
        std::string label;
        DialogRect box;
        DialogAnswer answer;
    };

    // Wraps the prompt into lines of the form's width; every line past the
    // first makes the form taller and moves the fields and buttons down.
    void FitPrompt();
    void Finish(DialogAnswer answer);
    void Confirm();
    void TypeCodePoint(char32_t c);
    void Key(int32_t vk);
    void Click(int32_t x, int32_t y);
    void List();
    void Enter(size_t row);
    bool Matches(const std::string& name) const;

    std::string m_title;
    std::string m_prompt;
    std::vector<std::string> m_promptLines;
    int32_t m_width = 420;
    int32_t m_height = 110;
    std::vector<Field> m_fields;
    std::vector<Button> m_buttons;
    size_t m_focus = 0;
    char16_t m_highSurrogate = 0;
    bool m_done = false;
    DialogAnswer m_answer = DialogAnswer::Cancel;

    // File dialogs.
    bool m_file = false;
    bool m_save = false;
    std::vector<std::string> m_places;
    std::vector<std::string> m_patterns;
    std::string m_extension;
    std::string m_folder;
    std::vector<std::string> m_rows;  // folders end with "/"; ".." goes up
    int32_t m_selected = -1;
    DialogRect m_list;
    std::string m_chosen;
};

// The width in pixels `text` (UTF-8) takes when drawn.
int32_t DialogDraw_TextWidth(const std::string& text);
// Draws `text` (UTF-8) into an RGBA image at (x, y) (top of the line) in
// `colour` (0xAABBGGRR), clipped to `clip`; the pen advance in pixels.
int32_t DialogDraw_Text(std::vector<uint8_t>* rgba, int32_t width, int32_t height, int32_t x, int32_t y,
                        const std::string& text, uint32_t colour, const DialogRect& clip);
