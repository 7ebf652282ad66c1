#pragma once

#include <QChar>

/// Whether a character is drawn as a sign of its own. Marks sit on the character before them;
/// controls, format characters such as joiners and tags, private and unassigned codes and the
/// halves of a pair show nothing, or a box.
inline bool isDrawnAlone(char32_t character) {
    switch (QChar::category(character)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned: return false;
        default: return true;
    }
}
