#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class LittleParser;

/// A named text. The flag is a mark that `VariableListItr` can select by.
class Variable {
public:
    Variable(std::string_view name, std::string_view value, bool flag)
        : name_(name), value_(value), flag_(flag) {}
    Variable(const Variable&) = default;

    /// Both take only the value: a listed variable cannot change its name.
    Variable& operator=(const Variable& other) { return *this = other.value_; }
    Variable& operator=(std::string_view value) {
        value_ = value;
        return *this;
    }

    bool set(std::string_view value, bool flag) {
        value_ = value;
        flag_ = flag;
        return true;
    }

    const std::string& name() const { return name_; }
    const std::string& value() const { return value_; }
    bool flag() const { return flag_; }

private:
    std::string name_;
    std::string value_;
    bool flag_;
};

/// Variables in the order of their adding. Names are compared byte for byte.
class VariableList {
public:
    /// An earlier variable of that name stays in the list, but can no longer be found.
    bool addVariable(std::string_view name, std::string_view value, bool flag);
    bool addVariable(const Variable& variable);

    /// Null when there is none.
    Variable* getVariable(std::string_view name);
    const Variable* getVariable(std::string_view name) const;

    /// Destroys the variable that `getVariable` finds; false when there is none.
    bool removeVariable(std::string_view name);

    /// Hands the variable over, and forgets its name. Null when it is not in this list.
    std::unique_ptr<Variable> removeVariable(const Variable* variable);

    void free();

    /// Adds the pairs of a block `{ name = value, ... }`, all with the given flag.
    bool read(LittleParser& parser, bool flag);

private:
    friend class VariableListItr;
    using Variables = std::list<std::unique_ptr<Variable>>;

    Variables variables_;
    std::map<std::string, Variables::iterator, std::less<>> byName_;
};

/// A cursor over a list. The variable it stands on must not be removed.
class VariableListItr {
public:
    enum class ItrType { Flagged, Unflagged, All };

    VariableListItr(VariableList& list, ItrType type)
        : variables_(list.variables_), type_(type), current_(variables_.end()) {}

    /// Null at the end; the step after that starts over.
    Variable* next();
    Variable* prev();

private:
    bool selects(const Variable& variable) const;

    VariableList::Variables& variables_;
    ItrType type_;
    VariableList::Variables::iterator current_;
};
