#pragma once

#include <string>
#include <string_view>

#include "markup/actions/quiz.h"
#include "markup/events/actionevent.h"

// The actions for words, paragraphs, tabs and rules.

/// Closes the innermost open atom, whatever it is.
struct CloseAtomEvent : ActionEvent {
    using ActionEvent::ActionEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};

struct StartWordEvent final : ActionEvent {
    using ActionEvent::ActionEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};

struct EndWordEvent final : ActionEvent {
    explicit EndWordEvent(int offset, Quiz* quiz = nullptr, Quiz::WordRole role = {})
        : ActionEvent(offset), quiz(quiz), role(role) {}
    bool execute(API& api, StyleSheet& sheet) override;

    Quiz* quiz;  ///< The parser's; null outside a quiz.
    Quiz::WordRole role;
};

struct StartParagraphEvent final : ActionEvent {
    using ActionEvent::ActionEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};

struct EndParagraphEvent final : CloseAtomEvent {
    using CloseAtomEvent::CloseAtomEvent;
};

/// Defines a tab stop where the text stands.
struct CreateTabEvent final : ActionEvent {
    CreateTabEvent(int offset, std::string_view name) : ActionEvent(offset), name(name) {}
    bool execute(API& api, StyleSheet& sheet) override;

    std::string name;
};

/// Makes a tab stop the left border. The empty name restores the paragraph's own.
struct UseTabEvent final : ActionEvent {
    UseTabEvent(int offset, std::string_view name) : ActionEvent(offset), name(name) {}
    bool execute(API& api, StyleSheet& sheet) override;

    std::string name;
};

/// A horizontal rule.
struct CreateBarEvent final : ActionEvent {
    using ActionEvent::ActionEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};
