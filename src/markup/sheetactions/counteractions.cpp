#include "markup/generator/api.h"
#include "markup/sheetactions/actionfamilies.h"

namespace {

/// Inside generated text, each piece has a stretch of positions to itself, and ends in its middle.
constexpr int kPositionsPerPiece = 1000;
constexpr int kPieceLength = kPositionsPerPiece / 2;

bool addWord(API& api, int start, int end, std::string_view text) {
    if (!api.createWordAtom(start)) return false;
    const bool filled = api.expandAtom(start, DataFormat::Text, text);
    api.closeAtom(end);
    return filled;
}

/// A closing blank becomes a word of its own.
bool addText(API& api, int start, std::string_view text) {
    const int end = start + kPieceLength;
    if (text.starts_with(' ') || !text.ends_with(' ')) return addWord(api, start, end, text);
    text.remove_suffix(1);
    return addWord(api, start, end, text) && addWord(api, end + 1, end + 2, " ");
}

struct PushCounterAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        return api.pushCounter(number(0), static_cast<CounterFormat>(number(1)), text(3), flag(2));
    }
};

struct PopCounterAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.popCounter(number(0)); }
};

struct SetCounterAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.setCounter(number(0), flag(1), number(2)); }
};

struct IncCounterAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.incCounter(number(0), number(1)); }
};

/// Gives the open list item its number or its bullet.
struct CreateCounterAtomsAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        api.createSubGroup(position(), kListItemAtom, "Counter");
        if (!api.createArtificalAtom(position())) return false;
        const bool filled = fill(api);
        api.closeAtom(position());
        return filled;
    }

    bool fill(API& api) const {
        const auto kind = static_cast<CounterState::Kind>(number(0));
        if (kind != CounterState::Kind::Text) return addPiece(api, 0, {kind, text(1)});

        std::vector<CounterState> states;
        if (!api.createCounterStateList(number(1), states)) return false;
        for (int index = 0; index < std::ssize(states); ++index) {
            if (!addPiece(api, index * kPositionsPerPiece, states[index])) return false;
        }
        return true;
    }

    bool addPiece(API& api, int start, const CounterState& piece) const {
        if (piece.kind == CounterState::Kind::Text) return addText(api, start, piece.text);

        const bool symbol = piece.kind == CounterState::Kind::Symbol;
        if (!symbol && piece.kind != CounterState::Kind::Image) return false;
        const std::string record = symbol ? "" : inlineRequest(piece.text).record;
        if (!api.createPictureAtom(start, piece.text, record, symbol, 0, 0)) return false;
        api.closeAtom(start + kPieceLength);
        return true;
    }
};

}  // namespace

std::unique_ptr<ActionBase> createCounterAction(ActionID id, const ActionBase::Setting& setting) {
    using enum ActionID;
    switch (id) {
        case PushCounter: return std::make_unique<PushCounterAction>(id, setting);
        case PopCounter: return std::make_unique<PopCounterAction>(id, setting);
        case SetCounter: return std::make_unique<SetCounterAction>(id, setting);
        case IncCounter: return std::make_unique<IncCounterAction>(id, setting);
        case CreateCounterAtoms: return std::make_unique<CreateCounterAtomsAction>(id, setting);
        default: return nullptr;
    }
}
