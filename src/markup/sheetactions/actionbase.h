#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "markup/generator/eventmapper.h"
#include "markup/sheet/actiondefinition.h"

class API;
class ExternalReference;

/// One function of a style sheet (docs/formats/style-sheet.md), made for one tag: it is given its
/// parameters, executed once, and dropped.
class ActionBase {
public:
    using ActionID = ::ActionID;

    /// The tag that an action is made for, and all that the action borrows.
    struct Setting {
        int position;
        const ExternalReference* reference;  ///< The tag's anchor record, or null.
        EventMapper& mapper;
        EventMapper::Context context;
    };

    /// Null for a number that stands for no function.
    static std::unique_ptr<ActionBase> createAction(ActionID id, const Setting& setting);

    ActionBase(ActionID id, const Setting& setting) : id_(id), setting_(setting) {}
    virtual ~ActionBase() = default;

    ActionID id() const { return id_; }

    /// Whether the action runs even while the mapper ignores actions.
    virtual bool isSystemAction() const { return false; }

    /// False when they make no sense. The action can be executed all the same.
    virtual bool setParameters(const ActionDefinition::Parameters& parameters);

    /// False when the action could not be carried out.
    virtual bool execute(API& api) = 0;

protected:
    /// A picture's name, and the record with which it is asked for.
    struct InlineRequest {
        std::string name;
        std::string record;
    };

    const Setting& setting() const { return setting_; }
    int position() const { return setting_.position; }

    // A parameter, read in one way or another. What is no number counts as 0.
    const std::string& text(int index) const { return parameters_[index]; }
    int number(int index) const;
    int numberOr(int index, int whenEmpty) const;
    bool flag(int index) const { return number(index) != 0; }
    bool isPercentage(int index) const;

    /// Resolved against the document's base address.
    std::string normalized(std::string_view address) const;

    /// The tag's anchor record if it has one, and otherwise a request for the normalized name.
    InlineRequest inlineRequest(std::string_view name) const;

    /// A request for the normalized target, whatever record the tag has.
    std::string anchorRequest(std::string_view target, std::string_view linkType) const;

private:
    ActionID id_;
    Setting setting_;
    ActionDefinition::Parameters parameters_;
};
