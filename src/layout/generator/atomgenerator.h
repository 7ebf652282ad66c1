#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "layout/atoms/atombase.h"
#include "layout/forms/form.h"
#include "layout/generator/imagerequester.h"
#include "markup/style/alignment.h"

class BreakLineInstr;
class FormatLineList;
class TabDefinitionInstr;
class TabLeftBorderInstr;
class TabUseInstr;
struct FormItem;
struct NumberAttr;
struct Option;
struct TableInfo;
struct TableItemInfo;

/// Builds the atom tree of one document, from a `reset` to `closeAll`. A new atom becomes a child
/// of the innermost open one and is open itself until `closeAtom`. What is created belongs to the
/// tree; null means that the tree refused it.
class AtomGenerator {
public:
    /// Containers beyond these depths are refused: layout recurses on them, and measures the
    /// contents of a cell several times over for each table around it.
    static constexpr std::size_t kMaxNestedContainers = 32;
    static constexpr int kMaxNestedTables = 6;

    /// `images` must outlive the generator, and `formatLines` every tree that it builds.
    AtomGenerator(ImageSource& images, FormatLineList& formatLines);
    ~AtomGenerator();

    /// Lets go of the tree, and cancels its requests for pictures.
    void reset(ImgLoaderCallbacks* callbacks);

    /// The same, but keeps the callbacks and hands the tree over.
    std::shared_ptr<AtomBase> resetWithoutDelete();

    /// The first atom created after the reset, or null.
    const std::shared_ptr<AtomBase>& rootAtom() const { return root_; }

    /// The innermost open atom, or null.
    AtomBase* currentAtom() const { return open_.empty() ? nullptr : open_.back().atom; }

    /// Where the atom began that was open when `closeAtom` first closed nothing; -1 until then.
    int firstUnclosedOffset() const { return firstUnclosedOffset_; }

    /// `size` is the length of the source text.
    AtomBase* createPageAtom(int offset, StyleTree* style, long size);
    AtomBase* createParagraphAtom(int offset, StyleTree* style);
    AtomBase* createWordAtom(int offset);
    AtomBase* createTableAtom(int offset, StyleTree* style, const TableInfo& info);
    AtomBase* createTableItemAtom(int offset, StyleTree* style, const TableItemInfo& info);

    /// Inside a word, closes that; text that follows the picture starts a new word by itself.
    AtomBase* createPictureAtom(int offset, StyleTree* style, std::string_view name,
                                std::string_view parameters, bool dingbat, int width, int height);

    /// Serves for a list as well as for its items.
    AtomBase* createListItemAtom(int offset, StyleTree* style);
    AtomBase* createArtificalAtom(int offset, StyleTree* style);
    AtomBase* createHorizontalRuleAtom(int offset, StyleTree* style, int widthLimit);

    /// Starts the form that the following items join. The callbacks may be null.
    void createForm(std::string_view receiver, Form::Method method, Form::Encoding encoding,
                    FormCallbacks* callbacks);
    AtomBase* createFormItemAtom(int offset, StyleTree* style, const FormItem& item);

    /// Null until the first `createForm` after a reset.
    Form* currentForm() const { return form_.get(); }

    /// The next atom created in the current one is handed to it by name, and only when it is
    /// closed.
    const AtomSubGroupName* createSubGroup(AtomType type, std::string_view name);

    /// Gives text to the current atom. Without one, nothing happens and the answer is true.
    bool expandAtom(int offset, StyleTree* style, DataFormat format, std::string_view text);
    bool updateAtomStyle(int offset, StyleTree* style);

    /// Makes the current container end in a blank, if it ends in a word or a picture.
    bool appendSpaceByWord(int offset, StyleTree* style);

    /// Returns the atom that is current afterwards. Null when nothing was closed: the root stays
    /// open, and a word that ended in a picture is closed already.
    AtomBase* closeAtom(int offset);
    void closeAll(int offset);

    /// Offers the instruction to the open atoms, the innermost first.
    bool insertFormatInstruction(std::unique_ptr<FormatInstr> instr);
    BreakLineInstr* insertBreakLine(int offset);
    TabUseInstr* insertTabUse(int offset, std::string_view name, HAlignType alignment);
    TabLeftBorderInstr* insertTabNewBorder(int offset, std::string_view name, HAlignType alignment);
    TabDefinitionInstr* insertTabDefinition(int offset, std::string_view name, HAlignType alignment,
                                            const NumberAttr& position);
    bool insertTableRow(int offset);
    bool insertOption(const Option& option);

    RefPtr<GUIImage> requestImage(std::string_view name, std::string_view parameters) {
        return images_.requestImage(name, parameters);
    }
    void cancelAllRequest() { images_.cancelAllRequest(); }

private:
    struct OpenAtom {
        AtomBase* atom;
        std::unique_ptr<AtomBase> unattached{};      ///< `atom`, while it is a sub-group.
        std::optional<AtomSubGroupName> subGroup{};  ///< The role of its next or open child.
    };

    AtomBase* addAtom(std::unique_ptr<AtomBase> atom);
    bool hasRoomFor(const AtomBase& atom) const;
    bool currentIs(AtomType type) const;
    void goUp();

    template <typename Instr, typename... Fields>
    Instr* insert(const Fields&... fields);

    FormatLineList& formatLines_;
    std::shared_ptr<AtomBase> root_;
    std::vector<OpenAtom> open_;
    RefPtr<RefCountedBuffer> buffer_;
    RefPtr<Form> form_;
    int firstUnclosedOffset_ = -1;
    bool wordPending_ = false;  ///< A picture has interrupted a word.
    ImageRequester images_;
};
