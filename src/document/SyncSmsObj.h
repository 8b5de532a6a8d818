#pragma once

#include "document/SmsFields.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace trv {

class Statement;

// One message as the phone exchanges it: every value is text as the document
// carries it. The import fills one per record, writes its row and drops it.
class SyncSmsObj {
public:
    qint32 RecID = 0;     // assigned by the store; the import never writes it
    qint32 ModifyTag = 0; // edit mark; 0 for a message from the phone
    QString address;
    QString body;
    QString dateStr;    // "yyyy-MM-dd hh:mm:ss", from the phone's milliseconds
    QString dateOrgStr; // the phone's date text exactly as received
    QString errorCode;  // error__code
    QString idStr;
    QString locked;
    QString person;
    QString protocol;
    QString read;
    QString replyPathPresent; // reply__path__present
    QString seen;
    QString status;
    QString threadId;
    QString typeTag;

    // Sets the field that the element name picks; "date" fills both date
    // fields. False (nothing set) for a name outside the field table.
    bool SetField(QStringView elementName, const QString& text) {
        return SetField(SmsFieldIndex(elementName), text);
    }
    // The same by the field's index in SMS_FIELD_ELEMENTS (-1 for none).
    bool SetField(int fieldIndex, const QString& text);
    // As SetField, moving text into the field; text is left empty, holding
    // the field's former allocation for reuse.
    bool TakeField(int fieldIndex, QString& text);
    // Back to a new record's values (empty texts, ModifyTag 0), keeping the
    // allocations, so one object can serve a whole import.
    void Reset();

    // The row insert into SmsTable: sixteen columns, all values bound.
    static QString GetInsertStr();
    // Binds this record's values to a statement made from GetInsertStr().
    void BindInsert(Statement& insert) const;

    // The message type as the whole number its text spells; none when the
    // text is empty or not a 32-bit whole number (the row then has no type).
    std::optional<qint32> TypeNumber() const;

private:
    // The text field an element fills ("date": the phone's text), or null.
    QString* FieldText(int fieldIndex);
};

} // namespace trv
