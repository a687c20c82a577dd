/*
 * Names modal results for failure texts, and gives the answer each kind of message box falls back
 * to and the answers it accepts.
 */
#include "platform/ui/dialogs.h"

namespace kavro::platform {

QString ModalResultName(TModalResult result) {
    switch (result) {
        case TModalResult::mrNone:
            return QStringLiteral("mrNone");
        case TModalResult::mrOk:
            return QStringLiteral("mrOk");
        case TModalResult::mrCancel:
            return QStringLiteral("mrCancel");
        case TModalResult::mrAbort:
            return QStringLiteral("mrAbort");
        case TModalResult::mrRetry:
            return QStringLiteral("mrRetry");
        case TModalResult::mrIgnore:
            return QStringLiteral("mrIgnore");
        case TModalResult::mrYes:
            return QStringLiteral("mrYes");
        case TModalResult::mrNo:
            return QStringLiteral("mrNo");
        case TModalResult::mrClose:
            return QStringLiteral("mrClose");
    }
    // Reached only by a value outside the listed enumerators.
    return QStringLiteral("?");
}

TModalResult DefaultAnswer(TMsgButtons buttons) {
    return buttons == TMsgButtons::mbYesNo ? TModalResult::mrNo : TModalResult::mrOk;
}

bool IsButtonOf(TModalResult answer, TMsgButtons buttons) {
    if (buttons == TMsgButtons::mbYesNo) {
        return answer == TModalResult::mrYes || answer == TModalResult::mrNo;
    }
    // Any box other than Yes/No accepts only mrOk, so mrCancel is a button of no box.
    return answer == TModalResult::mrOk;
}

}  // namespace kavro::platform
