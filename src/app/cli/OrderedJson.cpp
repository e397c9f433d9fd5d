/*
 * Serialises an OrderedJson by hand, writing fields in insertion order with four spaces per level
 * and nested OrderedJson values written recursively. Qt's JSON writer is borrowed only to escape
 * strings, format scalars and lay out plain arrays and objects.
 */
#include "cli/OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString indent(int level)
{
    return QString(level * 4, QLatin1Char(' '));
}

QString quoted(const QString& text)
{
    // A one-element array is the shortest way to have Qt escape a string as JSON does.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Compact output of the array is ["..."]. Dropping the first and last characters leaves the
    // quoted, escaped string.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

void writeValue(QString& out, const QJsonValue& value, int level)
{
    if (value.isArray() || value.isObject()) {
        const QJsonDocument document =
            value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
        // Qt indents its own output. Each line after the first is prefixed with this level's
        // indent so the nested block lines up under its key.
        const QStringList lines = QString::fromUtf8(document.toJson(QJsonDocument::Indented)).trimmed().split('\n');
        out += lines.first();
        for (qsizetype i = 1; i < lines.size(); ++i)
            out += '\n' + indent(level) + lines[i];
        return;
    }
    if (value.isString()) {
        out += quoted(value.toString());
        return;
    }
    // Numbers, booleans and null use the same trick: 42 is written as [42] and trimmed to 42.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    out += QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

OrderedJson& OrderedJson::add(const QString& key, const QJsonValue& value)
{
    fields_.append({key, value, nullptr});
    return *this;
}

OrderedJson& OrderedJson::add(const QString& key, const OrderedJson& object)
{
    // The object is copied into a shared_ptr, so later changes to the argument do not show in this
    // field.
    fields_.append({key, QJsonValue(), std::make_shared<OrderedJson>(object)});
    return *this;
}

QString OrderedJson::toJson() const
{
    QString out;
    write(out, 0);
    return out + '\n';
}

void OrderedJson::write(QString& out, int level) const
{
    // An object with no fields is written as {} on one line.
    if (fields_.isEmpty()) {
        out += QStringLiteral("{}");
        return;
    }
    out += QStringLiteral("{\n");
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        const Field& field = fields_[i];
        out += indent(level + 1) + quoted(field.key) + QStringLiteral(": ");
        if (field.object)
            field.object->write(out, level + 1);
        else
            writeValue(out, field.value, level + 1);
        // Every field but the last ends with a comma.
        out += i + 1 < fields_.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    out += indent(level) + '}';
}
