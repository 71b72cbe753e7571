#pragma once

#include "l10n/app_locale.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

namespace zavrin {

// One row of the language sheet: a supported locale with its name in its own language and
// in English.
struct LanguageOption {
    AppLocale locale;
    QString nativeName;
    QString englishName;

    QString localeTag() const;
    // An empty query matches everything; otherwise the lower-cased query must occur in the
    // native name, the English name or the tag, each lower-cased.
    bool matches(const QString &query) const;
    // The English name, or the tag where it would only repeat the native name (the English
    // variants), so that every row can be told apart.
    QString subtitle() const;
};

// The options, one per supported locale, in the supported locales' order.
const QList<LanguageOption> &languageOptions();

// The supported options matching the trimmed query.
QList<LanguageOption> filterLanguageOptions(const QString &query);

// The language sheet's height: 0.8 of what is left above the keyboard in portrait, 0.88 in
// landscape, but at least min(320, available) and never more than available.
double languageSheetHeight(double maxHeight, double keyboardInset, bool landscape);

// The language sheet's list: the options matching `query`, with the current locale marked.
class LanguageOptionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString currentLocaleTag READ currentLocaleTag WRITE setCurrentLocaleTag NOTIFY currentLocaleTagChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { localeTagRole = Qt::UserRole + 1, nativeNameRole, subtitleRole, selectedRole };

    explicit LanguageOptionModel(QObject *parent = nullptr);

    QString query() const { return _query; }
    void setQuery(const QString &query);
    QString currentLocaleTag() const { return _currentLocaleTag; }
    void setCurrentLocaleTag(const QString &tag);
    int count() const { return static_cast<int>(_rows.size()); }

    Q_INVOKABLE static double sheetHeight(double maxHeight, double keyboardInset, bool landscape)
    {
        return languageSheetHeight(maxHeight, keyboardInset, landscape);
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void queryChanged();
    void currentLocaleTagChanged();
    void countChanged();

private:
    QString _query;
    QString _currentLocaleTag;
    QList<LanguageOption> _rows;
};

} // namespace zavrin
