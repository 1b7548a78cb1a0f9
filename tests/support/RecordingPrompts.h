/*
 * Replaces the user in tests: a beep or box call is appended to public vectors, and a Yes/No box
 * takes its reply from the front of the answers, which a test queues beforehand.
 */
#pragma once
#include "Prompts.h"

#include <deque>
#include <string>
#include <vector>

// Records every beep and box word for word, and answers Yes/No boxes from a script
// (IDYES when the script is empty).
class RecordingPrompts final : public Prompts {
public:
    struct Box {
        std::string text;
        std::string title;
        unsigned style;
    };

    void DazuvuzBeep(unsigned type) override {
        beeps.push_back(type);
        events.push_back("beep");
    }
    int DazuvuzBox(const std::string& text, const std::string& title, unsigned style) override {
        boxes.push_back({text, title, style});
        events.push_back("box:" + text);
        // The low four bits hold the button set, so a Yes/No box with an icon, 0x24, still
        // matches; other boxes use up no answer.
        if ((style & 0x0Fu) != MB_YESNO)
            return IDOK;
        if (answers.empty())
            return IDYES;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Box& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::deque<int> answers;
    std::vector<unsigned> beeps;
    std::vector<Box> boxes;
    std::vector<std::string> events;
};
