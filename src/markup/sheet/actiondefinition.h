#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

class LittleParser;

/// The function numbers of a style sheet. 27 and 28 stand for nothing.
enum class ActionID {
    None,
    CreateWord,
    CreateParagraph,
    CreateTable,
    CreateFormula,
    CreateList,
    CreateListItem,
    CreatePicture,
    CreateForm,
    CreateFormItem,
    CreateHorizontalRule,
    CreateSubGroup,
    ExpandData,
    CloseAtom,
    InsertInstruction,
    ActivateStyle,
    DeactivateStyle,
    PushCounter,
    PopCounter,
    SetCounter,
    IncCounter,
    CreateCounterAtoms,
    StartAnchor,
    EndAnchor,
    EndLastAnchor,
    StartIgnoreActions,
    EndIgnoreActions,
    UpdateAtomStyle = 29,
    CreateTableItem,
    SetBackgroundImage,
    SetColor,
    AppendSpaceByWord,
    SetInfo,
    StartFragment,
    EndFragment,
    Last = EndFragment,
};

/// A named call of one function, with its parameters as texts.
class ActionDefinition {
public:
    static constexpr int kMaxParameters = 13;

    /// A parameter that is not set is empty.
    using Parameters = std::array<std::string, kMaxParameters>;

    const std::string& name() const { return name_; }
    ActionID function() const { return function_; }
    const Parameters& parameters() const { return parameters_; }

    /// Up to and including the last that is set.
    int parameterCount() const;

    /// Both ignore an index that is out of range.
    void setParameter(int index, std::string_view text);
    void clearParameter(int index) { setParameter(index, {}); }

    /// Reads `name { FUNCTION = number, PARAM0 = text, ... }`.
    bool read(LittleParser& parser);

private:
    std::string name_;
    ActionID function_ = ActionID::None;
    Parameters parameters_;
};

/// By name.
using ActionDefinitionTable = std::map<std::string, ActionDefinition>;
