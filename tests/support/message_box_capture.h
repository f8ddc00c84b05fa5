// Captures the engine's message boxes for a test: puts the in-memory window
// layer in place, switches message boxes on, and gives back the texts shown
// (the start-up switches them on again by itself unless the run is headless).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/message_box.h"
#include "platform/window/recording/recording_window_system.h"
#include "platform/window/window_system.h"

class MessageBoxCapture {
public:
    MessageBoxCapture() {
        auto window = std::make_unique<CRecordingWindowSystem>();
        m_window = window.get();
        WindowSystem_Set(std::move(window));
        MessageBox_SetEnabled(true);
    }
    ~MessageBoxCapture() {
        MessageBox_SetEnabled(false);
        MessageBox_SetTitle(nullptr);
        WindowSystem_Set(nullptr);
    }
    MessageBoxCapture(const MessageBoxCapture&) = delete;
    MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

    // The texts of the boxes shown so far, oldest first.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const std::string& line : m_window->Log()) {
            if (line.rfind("messagebox ", 0) != 0) continue;
            const size_t colon = line.find(": ");
            texts.push_back(colon == std::string::npos ? "" : line.substr(colon + 2));
        }
        return texts;
    }
    // Every box's text joined.
    std::string Joined() const {
        std::string all;
        for (const std::string& text : Texts()) all += text;
        return all;
    }
    void Clear() { m_window->ClearLog(); }
    CRecordingWindowSystem& Window() { return *m_window; }

private:
    CRecordingWindowSystem* m_window = nullptr;
};
