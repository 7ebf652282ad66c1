#pragma once

#include <memory>
#include <string>
#include <vector>

#include "layout/atoms/atomtypes.h"

/// A marker without width that changes how the atoms behind it are placed.
class FormatInstr {
public:
    enum class Type {
        TabDefinition = 0x110,
        TabUse = 0x111,
        TabLeftBorder = 0x112,
        BreakLine = 0x120,
        TableRow = 0x210,
        TableSize = 0x240,
        TableExpand = 0x242,
        TableRowStyle = 0x244,
        TableColumnStyle = 0x246,
        DefOption = 0x310,
    };

    explicit FormatInstr(int position) : position_(position) {}
    virtual ~FormatInstr() = default;

    virtual Type type() const = 0;
    bool isForParagraph() const { return (static_cast<int>(type()) & kParagraphInstrBit) != 0; }

    int position() const { return position_; }

    /// An instruction in a list must keep its place in the order.
    void setPosition(int position) { position_ = position; }

    /// Null unless the instruction lies strictly between the two.
    std::unique_ptr<FormatInstr> copy(AtomPosition from, AtomPosition to) const {
        return from < position_ && position_ < to ? clone() : nullptr;
    }

    /// What the instruction adds to extracted text.
    virtual std::string getData() const { return {}; }

    /// An instruction has no characters.
    void getTextGlyphStarts(std::vector<GlyphSpan>&, AtomPosition, AtomPosition) const {}

private:
    static constexpr int kParagraphInstrBit = 0x100;

    virtual std::unique_ptr<FormatInstr> clone() const = 0;

    int position_;
};

/// Gives the concrete instruction `Self` its type and its copy.
template <typename Self, FormatInstr::Type kType, typename Base = FormatInstr>
class FormatInstrOf : public Base {
public:
    using Base::Base;

    FormatInstr::Type type() const override { return kType; }

private:
    std::unique_ptr<FormatInstr> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

/// Instructions in the order of their positions, and of their arrival at equal positions.
class FormatInstrList {
public:
    void insertInstr(std::unique_ptr<FormatInstr> instr);

    /// The first instruction at or behind the offset, or null; and its index, or `size()`.
    FormatInstr* getInstr(AtomPosition offset) const;
    std::size_t indexFrom(AtomPosition offset) const;

    bool empty() const { return instrs_.empty(); }
    std::size_t size() const { return instrs_.size(); }
    FormatInstr& operator[](std::size_t index) const { return *instrs_[index]; }
    FormatInstr& back() const { return *instrs_.back(); }

    /// Null behind the last.
    FormatInstr* find(std::size_t index) const {
        return index < size() ? instrs_[index].get() : nullptr;
    }

    auto begin() const { return instrs_.begin(); }
    auto end() const { return instrs_.end(); }

private:
    std::vector<std::unique_ptr<FormatInstr>> instrs_;
};
