// Fixture of the mini-game tests: the terminal fixture's room and player, a hacking
// terminal standing where the player stands (past its first-second wait), and the
// draws and sounds that one instance made.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/game/stage/terminals/terminal_fixture.h"

class MiniGameTest : public TerminalTest {
protected:
    static constexpr double kAt = 100;  // the player's and the terminal's x

    // A hacking terminal at the player's place with its link id, ready to react.
    static ZMObjectBase* Hacking(int32_t unlockid = 5, double x = kAt) {
        ZMObjectBase* terminal = Linked(obj::objStageTerminal, x, kStand, unlockid);
        SetInstanceValue(terminal, "waitCd", 0);
        return terminal;
    }
    // Sets several instance variables at once.
    static void SetAll(ZMObjectBase* instance, std::initializer_list<std::pair<const char*, CValue>> values) {
        for (const auto& [name, value] : values) SetInstanceValue(instance, name, value);
    }
    // The draw_sprite_ext calls of one sprite by one instance: sprite, frame, x, y,
    // x scale, y scale, angle, colour, alpha.
    static std::vector<CallSpy::Args> ExtDraws(const CallSpy& spy, const ZMObjectBase* self, int32_t sprite) {
        std::vector<CallSpy::Args> draws;
        for (const CallSpy::Args& args : spy.CallsBy("draw_sprite_ext", self))
            if (args.at(0).real() == sprite) draws.push_back(args);
        return draws;
    }
    // The draw_sprite calls of one sprite by one instance: sprite, frame, x, y.
    static std::vector<CallSpy::Args> PlainDraws(const CallSpy& spy, const ZMObjectBase* self, int32_t sprite) {
        std::vector<CallSpy::Args> draws;
        for (const CallSpy::Args& args : spy.CallsBy("draw_sprite", self))
            if (args.at(0).real() == sprite) draws.push_back(args);
        return draws;
    }
    static std::vector<double> Frames(const std::vector<CallSpy::Args>& draws) {
        std::vector<double> frames;
        for (const CallSpy::Args& args : draws) frames.push_back(args.at(1).real());
        return frames;
    }
    // The sound codes one instance asked of scr_sfx.
    static int SoundsBy(const CallSpy& spy, const ZMObjectBase* self, double code) {
        int n = 0;
        for (const CallSpy::Args& args : spy.CallsBy("scr_sfx", self)) n += args.at(0).real() == code ? 1 : 0;
        return n;
    }
};
