#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <functional>

#include "prompts/prompter.h"

namespace norvane::ui::test {

// Answers the message boxes a test expects, in order, and fails the test on any other.
class ScriptedPrompter final : public Prompter {
  public:
    ~ScriptedPrompter() override {
        for (const Expected& box : expected_)
            ADD_FAILURE() << "message box never shown: " << qPrintable(box.text);
    }

    // `whileOpen` runs while the box is open, as the user would wait before closing it.
    void expect(const QString& text, std::function<void()> whileOpen = {}) {
        expected_.push_back({text, std::move(whileOpen)});
    }
    bool satisfied() const { return expected_.empty(); }

    void inform(QWidget*, const QString& text) override {
        if (expected_.empty()) {
            ADD_FAILURE() << "unexpected message box: " << qPrintable(text);
            return;
        }
        Expected next = std::move(expected_.front());
        expected_.pop_front();
        EXPECT_EQ(text, next.text);
        if (next.whileOpen) next.whileOpen();
    }

  private:
    struct Expected {
        QString text;
        std::function<void()> whileOpen;
    };
    std::deque<Expected> expected_;
};

}  // namespace norvane::ui::test
