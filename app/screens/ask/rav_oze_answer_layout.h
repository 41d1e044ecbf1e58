#pragma once
// The answer page's frame (state.layout): the app bar's height from a line estimate of the live
// title, the save star, and the RELATED chips with their "+N more" and "Show less".

#include "rav_oze/rav_oze_question.h"

#include <QObject>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

struct RavOzeAnswerCore;

class RavOzeAnswerLayoutState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its layout.")
    Q_PROPERTY(bool showSaveStar READ showSaveStar NOTIFY changed)
    Q_PROPERTY(bool saved READ saved NOTIFY changed)
    Q_PROPERTY(QVariantList relatedChips READ relatedChips NOTIFY changed) // [{label, kind, index}]

public:
    explicit RavOzeAnswerLayoutState(RavOzeAnswerCore &core);

    static int _charsPerLine(double width);
    static int _appBarHeight(int titleLength, double width);
    Q_INVOKABLE int appBarHeight(double width) const;

    bool showSaveStar() const;
    bool saved() const;
    Q_INVOKABLE void toggleSave();

    QVariantList relatedChips() const;
    // kind "drill" and "question" open their index; "more" and "less" fold the list.
    Q_INVOKABLE void tapRelated(const QString &kind, int index);
    void _openRelatedQuestion(const RavOzeQuestion &question);

    static constexpr int kRelatedShown = 5;
    static inline const QString kSaved =
        QStringLiteral("Saved. It is on the Ask Zuvo screen under Saved by you.");
    static inline const QString kRemoved = QStringLiteral("Removed from your saved questions.");

signals:
    void changed();

private:
    QString originalTitle() const;
    RavOzeAnswerCore &m_c;
};

} // namespace zuvo
