#pragma once

#include <string_view>

#include "markup/variablelist.h"

class BreakEvent;
class ContentsEvent;
class DBMessageConstructor;
class DocumentParser;
class EventBase;
class FormCallbacks;
class Generator;
class ImgLoaderCallbacks;
class StyleSheet;
class TagEvent;

/// Carries out the parse events of a document on its generator, by the rules of a style sheet.
class EventMapper {
public:
    /// What the actions of a tag need beside the generator. The pointers may be null.
    struct Context {
        DocumentParser& parser;
        DBMessageConstructor* requests = nullptr;
        ImgLoaderCallbacks* imageCallbacks = nullptr;
        FormCallbacks* formCallbacks = nullptr;
    };

    /// The sheet is not owned.
    explicit EventMapper(StyleSheet& sheet) : sheet_(&sheet) {}
    virtual ~EventMapper() = default;

    StyleSheet& styleSheet() const { return *sheet_; }
    void setStyleSheet(StyleSheet& sheet) { sheet_ = &sheet; }

    /// False when the sheet has no such style.
    bool activateStyle(Generator& generator, std::string_view name);
    bool activateStyle(Generator& generator, int red, int green, int blue, int scale);

    /// False when the event could not be carried out.
    bool mapEvent(EventBase& event, Generator& generator, const Context& context);

    /// While set, text, anchor breaks and the ordinary actions of tags are dropped.
    void setIgnoreActions(bool ignore) { ignoreActions_ = ignore; }
    bool ignoresActions() const { return ignoreActions_; }

    /// While set, the attributes of a tag stay known as variables to the tags behind it.
    void setKeepVariables(bool keep) { keepVariables_ = keep; }

private:
    bool handleDataEvent(const ContentsEvent& event, Generator& generator) const;
    bool handleBreakEvent(const BreakEvent& event, Generator& generator) const;
    bool handleTagEvent(const TagEvent& event, Generator& generator, const Context& context);

    StyleSheet* sheet_;
    bool ignoreActions_ = false;
    bool keepVariables_ = false;
    VariableList variables_;
};

/// The mapper of entry documents.
class UTFEventMapper final : public EventMapper {
public:
    using EventMapper::EventMapper;
};
