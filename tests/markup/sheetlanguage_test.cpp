/*
 * Tests the sheet language from the bottom up: tokens, the expansion of variables and
 * translations, style blocks, and finally sheets that bind actions to tags. Source joins a text
 * with a LittleParser, which the other parts read from. Most tests are tables of input and
 * expected result, and the failing input is printed with the message. actionsOf covers the full
 * path, from a sheet written to disk to the definitions that a tag is translated into.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "markup/events/tagevent.h"
#include "markup/sheet/littleparser.h"
#include "markup/sheet/preprocessor.h"
#include "markup/style/stylesheet.h"
#include "markup/variablelist.h"
#include "support/sandbox.h"

namespace {

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

struct Source {
    explicit Source(const std::string& text, bool skipWhitespace = true)
        : input(text), parser(input, skipWhitespace) {}

    // Has to stay in front of parser, which is built from it; members are constructed in the order
    // of their declaration.
    std::istringstream input;
    LittleParser parser;
};

/// Each token in brackets, behind the first letter of its kind.
std::string tokensOf(const std::string& text, bool skipWhitespace = true) {
    Source source(text, skipWhitespace);
    std::string all;
    std::string token;
    while (source.parser.getNextToken(token)) {
        // The number of the token kind is the index into this string, so the order of that
        // enumeration matters here.
        all += "wds_"[static_cast<int>(source.parser.tokenKind())] + ('(' + token + ')');
    }
    EXPECT_FALSE(source.parser.getNextToken(token)) << "the end is final";
    return all;
}

TEST(SheetTokens, AreWordsDelimitersAndStrings) {
    const std::string longest(254, 'x');
    // A dot is a token of its own, while minus, bar and bytes beyond ASCII belong to words. A
    // number sign starts a comment even within a word. Doubled quotes are no escape: they end one
    // string and begin the next. A string may span lines, but yields nothing if it is never
    // closed. A line may hold 254 characters; with 255 the input ends before it, so the b behind
    // it is lost too.
    for (const auto& [text, tokens] : Cases{
             {"", ""},
             {"1.5 -a|\xE4", "w(1)d(.)w(5)w(-a|\xE4)"},
             {"a#b\n# c\nd # e", "w(a)w(d)"},
             {"a\r\n\r\nb\r\n", "w(a)w(b)"},
             {"a\"b, c\"\"\"\"d\ne\"", "w(a)s(b, c)s()s(d\ne)"},
             {"a \"open", "w(a)"},
             {longest + "\nb", "w(" + longest + ")w(b)"},
             {"a\n" + longest + "x\nb", "w(a)"},
         }) {
        EXPECT_EQ(tokensOf(text), tokens) << text;
    }
    // When whitespace is kept, a whole run including its line feed forms one token.
    EXPECT_EQ(tokensOf("a  b \n c", false), "w(a)_(  )w(b)_( \n )w(c)");
}

TEST(SheetTokens, CanBePutBackUpToALimit) {
    LittleParser parser(true);
    EXPECT_TRUE(parser.putBack("a b}"));
    // With 4 characters waiting, 252 more would make 256 and are refused as a whole; the text put
    // back first is still intact.
    EXPECT_FALSE(parser.putBack(std::string(252, 'x')));
    EXPECT_TRUE(parser.skipToToken("b"));
    // A failed getWord consumes nothing, so the brace is still there for the next call.
    EXPECT_FALSE(parser.getWord());
    EXPECT_EQ(parser.skipToDelimiter(), '}');
    EXPECT_EQ(parser.skipToDelimiter(), 0);
}

class Expansion : public testing::Test {
protected:
    // Both parts come from one parser: variables.read stops behind the first closing brace, where
    // the table named T begins. The entries self, many and loop refer to themselves, to test that
    // expansion comes to an end.
    Expansion() {
        Source source(R"({ x = 5, ref = $x, key = yes, dropped =, self = $self,
                           many = "$many $many $many $many $many $many $many $many" }
                         T { Yes = old, YES = ja, loop = "@T loop" })");
        variables.read(source.parser, false);
        tables.readTable(source.parser);
    }

    std::string expanded(const std::string& text, bool cleanUp) {
        std::string output;
        preprocessor.processLine(text, output, PreProcessor::Substitution::Both, cleanUp);
        return output;
    }

    VariableList variables;
    StringTranslationTableList tables;
    // Gets the addresses of both lists, so the constructor body may fill them after this member
    // was built.
    PreProcessor preprocessor{&variables, &tables};
};

TEST_F(Expansion, ResolvesWhatItKnowsAndCleansUpTheRest) {
    // A bare name runs up to the next blank, so $x with a comma behind it looks up a name that
    // includes the comma; parentheses end the name exactly. A caret inserts the value unexpanded.
    // Words are translated regardless of case and the later entry wins, so yes gives ja, but table
    // names must match in case. Cleaning up removes unknown references, yet keeps a word that has
    // no translation.
    const struct {
        const char *text, *plain, *cleaned;
    } cases[] = {
        {"a $x b $(x)c", "a 5 b 5c", "a 5 b 5c"},
        {"?x ?y ?dropped", "1 0 0", "1 0 0"},
        {"a $y", "a $y", "a "},
        {"$x, $(x), $(y", "$x, 5, $(y", " 5, "},
        {"$ref", "5", "5"},
        {"^ref @T yes", "$x @T yes", "$x @T yes"},
        {"^y a", "^y a", " a"},
        {"$ x $() $", "$ x $() $", "$ x $() $"},
        {"?y $x", "0 5", "0 5"},
        {"?y $z", "?y $z", "?y "},
        {"@T yes ok @T(Yes)! @T($key)", "ja ok ja! ja", "ja ok ja! ja"},
        {"@t yes @T(no)", "@t yes @T(no)", "yes no"},
        {"a @T", "a @T", "a "},
        {"a @", "a @", "a @"},
        {"$self", "$self", ""},
        {"@T loop", "@T loop", "loop"},
    };
    for (const auto& [text, plain, cleaned] : cases) {
        EXPECT_EQ(expanded(text, false), plain) << text;
        EXPECT_EQ(expanded(text, true), cleaned) << text;
    }
    // The value holds eight references to itself and would grow eightfold per round, so the length
    // limit has to stop it.
    EXPECT_LT(expanded("$many", false).size(), 3 * PreProcessor::kMaxLength);
}

TEST_F(Expansion, OfAStreamCanBeLimitedToOneKind) {
    using enum PreProcessor::Substitution;
    // The kind not asked for passes through untouched, the empty line survives, and no line feed
    // is added at the end.
    for (const auto& [kind, expected] :
         {std::pair{Variables, "5\n\n@T yes"}, {Translations, "$x\n\nja"}}) {
        std::istringstream input("$x\n\n@T yes");
        std::ostringstream output;
        preprocessor.processStream(input, output, kind);
        EXPECT_EQ(output.str(), expected);
    }
}

TEST(StyleBlock, SetsWhatItNames) {
    using enum FlagState;
    using Change = void (*)(StyleAttrs&);
    // Each body stands beside the changes it should make to default attributes. Unknown names,
    // missing values and bad colours change nothing, and a brace within quotes does not end the
    // block. A plain number is relative, A makes it absolute and a percent sign a percentage,
    // though SCALE is a percentage without one. Lists are positional: in TRUE::false:what:TOGGLE
    // the empty slot 1 stays unset, and the unknown word sets slot 3 to False.
    const std::pair<const char*, Change> cases[] = {
        {"", [](StyleAttrs&) {}},
        {"FOO = 1, left = 3, RIGHT, SEARCHNAME = \"a}\", FIRSTLEFT = A -3, BEFORE = % 5, AFTER =",
         [](StyleAttrs& attrs) {
             attrs.left = NumberAttr::relative(3);
             attrs.firstLeft = NumberAttr::absolute(-3);
             attrs.before = NumberAttr::percent(5);
         }},
        {"SCALE = 120, DISPLAYBASESTYLE = 2, BREAKENABLE = true, LINESPACE = %85",
         [](StyleAttrs& attrs) {
             attrs.scale = NumberAttr::percent(120);
             attrs.displayBaseStyle = NumberAttr::absolute(2);
             attrs.breakEnable = True;
         }},
        {"DISPLAYSTYLE = TRUE::false:what:TOGGLE",
         [](StyleAttrs& attrs) {
             attrs.displayStyle.set(0, True);
             attrs.displayStyle.set(2, False);
             attrs.displayStyle.set(3, False);
             attrs.displayStyle.set(4, Toggle);
         }},
        {"ALIGNMENT = CENTER:LEFT::all, BREAKENABLE = TOGGLE",
         [](StyleAttrs& attrs) {
             attrs.alignment.horizontal = HAlignType::Center;
             attrs.alignment.verticalFill = FillType::All;
         }},
        {"COLOR = 1, 2, 255, LEFT = 1",
         [](StyleAttrs& attrs) {
             attrs.color = ColorAttr::rgb(1, 2, 255);
             attrs.left = NumberAttr::relative(1);
         }},
        {"COLOR = 300,0,0", [](StyleAttrs&) {}},
        {"COLOR = 1,2", [](StyleAttrs&) {}},
    };
    for (const auto& [body, change] : cases) {
        Source source(std::string("Name {") + body + "} next");
        AtomStyle style;
        EXPECT_TRUE(style.read(source.parser)) << body;
        AtomStyle expected;
        change(expected);
        // The cast limits the comparison to the attributes, since the style that was read has a
        // name and the expected one has none.
        EXPECT_TRUE(static_cast<StyleAttrs&>(style) == expected) << body;
        EXPECT_EQ(style.name(), "Name");
        // Finding next proves that reading stopped exactly behind the closing brace.
        EXPECT_EQ(source.parser.getWord(), "next") << body;
    }

    StyleDefinitionList list;
    Source cut("Cut { LEFT = 3");
    EXPECT_FALSE(list.readStyle(cut.parser));
    // A style that is cut off must not enter the list with the part that was read.
    EXPECT_EQ(list.count(), 0u);
}

/// The actions of a tag, each as "name:function(parameters)"; "-" when no event matches.
std::string actionsOf(const std::string& sheetText, const std::string& tagText) {
    // The same path is written anew by each call, so the sheet has to be loaded before the next
    // one.
    support::writeFile(support::sandboxPath("sheet"), sheetText);
    const StyleSheet sheet(support::sandboxPath("sheet"));
    TagEvent tag;
    Source source(tagText);
    EXPECT_TRUE(tag.read(source.parser));

    VariableList variables;
    std::vector<ActionDefinition> actions;
    // The dash tells a tag without a matching event from one whose event lists no actions, which
    // gives an empty string.
    if (!sheet.translate(tag, variables, actions)) return "-";
    std::string all;
    for (const ActionDefinition& action : actions) {
        all += action.name() + ':' + std::to_string(static_cast<int>(action.function())) + '(';
        for (int index = 0; index < action.parameterCount(); ++index) {
            all += (index > 0 ? "," : "") + action.parameters()[index];
        }
        all += ')';
    }
    return all;
}

TEST(SheetFile, BindsActionsToTags) {
    // An event takes its actions as defined so far: redefining a later has no effect on it, and b
    // comes too late. A second event with the same key replaces the first. Tag names must match in
    // case, and a value in the key is written in capitals. PARAM alone means index 0, indexes 13
    // and -1 are dropped, and an empty value does not erase an earlier one. Translation lists for
    // parameters are looked up when the tag arrives, so Later may stand behind the action.
    for (const auto& [sheet, actions] : Cases{
             {"action a { function = 15, PARAM = x } event B|| { a, unknown,, a }",
              "a:15(x)a:15(x)"},
             {"ACTION a { FUNCTION = 40, PARAM13 = x, PARAM-1 = x } EVENT B|| { a }", "a:0()"},
             {"ACTION a { PARAM1 = x, PARAM2, PARAM3 = y, PARAM4 = z, PARAM4 = } EVENT B|| { a }",
              "a:0(,x,,y)"},
             {"ACTION a { FUNCT = 1 } EVENT B|| { a, b } ACTION a { FUNCT = 2 } ACTION b {}",
              "a:1()"},
             {"ACTION a {} EVENT B|| { a } EVENT B|| {}", ""},
             {"ACTION a {} EVENT B| { a } EVENT b|| { a } EVENT B|CLASS|note { a }", "-"},
             {"ACTION { } ACTION a {} EVENT EVENT B|| { a }", "a:0()"},
             {"ACTION a { PARAM0 = $CLASS, PARAM1 = ?EMPTY, PARAM2 = $NONE } EVENT B|| { a }",
              "a:0(note,0)"},
             {"STRINGTRANSLATIONLIST L { n = 7 }\n"
              "ACTION a { FUNCTION = @L(n), PARAM0 = @Later($CLASS) }\n"
              "STRINGTRANSLATIONLIST Later { note = Notiz } EVENT B|| { a }",
              "a:7(Notiz)"},
         }) {
        EXPECT_EQ(actionsOf(sheet, "B { EMPTY =, alone, CLASS = note }"), actions) << sheet;
    }
    EXPECT_EQ(StyleSheet(support::sandboxPath("missing")).styles().count(), 0u);
}

TEST(SheetFile, EndTagsUndoInTheOppositeOrder) {
    std::string sheet;
    for (const std::string end : {"", "~"}) {
        // The names start over for the end tags, so one letter stands for the same key form in
        // both directions.
        char name = 'a';
        for (const char* key : {"B||", "|C|", "|C|V", "B|C|", "B|C|V"}) {
            sheet += std::string("ACTION ") + name + "{} EVENT " + end + key + '{' + name + "}\n";
            ++name;
        }
    }
    // Start tags go from the general to the specific: tag, attribute, attribute with value, then
    // both combined with the tag. End tags take the reverse order.
    EXPECT_EQ(actionsOf(sheet, "B { C = v }"), "a:0()b:0()c:0()d:0()e:0()");
    EXPECT_EQ(actionsOf(sheet, "~B { C = v }"), "e:0()d:0()c:0()b:0()a:0()");
    // Another tag with an empty attribute is matched just by the key that asks for the attribute
    // alone.
    EXPECT_EQ(actionsOf(sheet, "I { C = \"\" }"), "b:0()");
}

}  // namespace
