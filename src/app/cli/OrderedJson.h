#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

// A JSON object that keeps its fields in the order they were added (QJsonObject sorts them).
// Values are Qt JSON values or further ordered objects.
class OrderedJson {
public:
    OrderedJson& add(const QString& key, const QJsonValue& value);
    OrderedJson& add(const QString& key, const OrderedJson& object);
    bool isEmpty() const { return fields_.isEmpty(); }

    // Indented by four spaces per level, one field per line.
    QString toJson() const;

private:
    struct Field {
        QString key;
        QJsonValue value;
        std::shared_ptr<OrderedJson> object;
    };
    void write(QString& out, int level) const;

    QList<Field> fields_;
};
