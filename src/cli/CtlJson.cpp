#include "cli/CtlJson.h"

#include <QJsonArray>
#include <QJsonDocument>

QByteArray JsonValue(const QJsonValue& V) {
    // QJsonDocument writes arrays and objects only: the value's text is the one element.
    const QByteArray a = QJsonDocument(QJsonArray{V}).toJson(QJsonDocument::Compact);
    // ASCII only, so that any terminal and any script's decoder reads it: the characters
    // beyond it (only ever inside strings) as \u escapes of their UTF-16 units.
    const QString text = QString::fromUtf8(a.mid(1, a.size() - 2));
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

QByteArray JsonString(const QByteArray& Latin1) {
    return JsonValue(QString::fromLatin1(Latin1));
}

TJsonObject& TJsonObject::Add(const char* Key, const QList<TJsonObject>& Items) {
    QList<QByteArray> texts;
    for (const TJsonObject& o : Items)
        texts << o.Text();
    return AddRaw(Key, JsonArray(texts));
}

TJsonObject& TJsonObject::AddRaw(const QByteArray& Key, const QByteArray& Json) {
    Members << JsonString(Key) + ": " + Json;
    return *this;
}

QByteArray TJsonObject::Text() const {
    return '{' + Members.join(", ") + '}';
}

QByteArray JsonArray(const QList<QByteArray>& Items) {
    return '[' + Items.join(", ") + ']';
}
