#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <functional>
#include <optional>

#include "prompts/prompter.h"

namespace norvane::ui::test {

// Answers the message boxes a test expects, in order, and fails the test on any other.
class ScriptedPrompter final : public Prompter {
  public:
    ~ScriptedPrompter() override {
        for (const Expected& box : expected_)
            ADD_FAILURE() << "message box never shown: " << qPrintable(box.text);
        for (const QString& path : files_)
            ADD_FAILURE() << "file dialog never shown for " << qPrintable(path);
    }

    // `whileOpen` runs while the box is open, as the user would wait before closing it.
    void expect(const QString& text, std::function<void()> whileOpen = {}) {
        expected_.push_back({text, std::move(whileOpen), std::nullopt});
    }
    // A yes/no question, in the same order as the messages, and the answer the test gives.
    void expectQuestion(const QString& text, bool answer) { expected_.push_back({text, {}, answer}); }
    // The file the next file dialog picks (an empty text cancels it).
    void expectFileChoice(const QString& path) { files_.push_back(path); }
    bool satisfied() const { return expected_.empty() && files_.empty(); }

    void inform(QWidget*, const QString& text) override {
        if (expected_.empty()) {
            ADD_FAILURE() << "unexpected message box: " << qPrintable(text);
            return;
        }
        Expected next = std::move(expected_.front());
        expected_.pop_front();
        EXPECT_EQ(text, next.text);
        EXPECT_FALSE(next.answer.has_value()) << "a message where a question was expected";
        if (next.whileOpen) next.whileOpen();
    }

    bool ask(QWidget*, const QString& text) override {
        if (expected_.empty()) {
            ADD_FAILURE() << "unexpected question: " << qPrintable(text);
            return false;
        }
        Expected next = std::move(expected_.front());
        expected_.pop_front();
        EXPECT_EQ(text, next.text);
        EXPECT_TRUE(next.answer.has_value()) << "a question where a message was expected";
        return next.answer.value_or(false);
    }

    QString chooseFile(QWidget*, const QString&, const QString&) override {
        if (files_.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return {};
        }
        QString path = files_.front();
        files_.pop_front();
        return path;
    }

  private:
    struct Expected {
        QString text;
        std::function<void()> whileOpen;
        std::optional<bool> answer;  // set for a question
    };
    std::deque<Expected> expected_;
    std::deque<QString> files_;
};

}  // namespace norvane::ui::test
