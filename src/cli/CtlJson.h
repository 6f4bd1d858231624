#pragma once
// hnxctl's JSON: every value is written by QJsonDocument, and objects are joined here only
// so that their keys keep the documented order (a QJsonObject sorts them).
//
//     TJsonObject o;
//     o.Add("device", "HNX3").Add("n2k", true);
//     CtlPrint(o.Text());                          // {"device": "HNX3", "n2k": true}

#include <QByteArray>
#include <QJsonValue>
#include <QList>

// One value as JSON text.
QByteArray JsonValue(const QJsonValue& V);
// A JSON string of Latin-1 text.
QByteArray JsonString(const QByteArray& Latin1);

class TJsonObject {
public:
    TJsonObject& Add(const char* Key, const QJsonValue& V) { return AddRaw(Key, JsonValue(V)); }
    TJsonObject& Add(const char* Key, const TJsonObject& O) { return AddRaw(Key, O.Text()); }
    TJsonObject& Add(const char* Key, const QList<TJsonObject>& Items);
    // Key with text that is already JSON.
    TJsonObject& AddRaw(const QByteArray& Key, const QByteArray& Json);
    QByteArray Text() const;

private:
    QList<QByteArray> Members;
};

// A JSON array of Items' texts.
QByteArray JsonArray(const QList<QByteArray>& Items);
