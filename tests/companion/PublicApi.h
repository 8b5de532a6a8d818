#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The platform's published public API, read from its text list (the
// "package x { class y { method ...; } }" form the platform publishes), as
// dex descriptors: "Landroid/widget/TextView;" for a class,
// "Landroid/widget/TextView;.setText:(Ljava/lang/CharSequence;)V" for a
// method, "Landroid/os/Build$VERSION;.SDK_INT:I" for a field. A member is
// found in its class or any class it extends or implements. Both forms of
// the list are read: level 21's, which spells java.lang types in full, and
// the later one with annotations ("@NonNull") and bare java.lang names.
class PublicApi {
public:
    // Reads the list; errors collects the lines it could not read.
    explicit PublicApi(const QString& text, QStringList* errors = nullptr);

    // reference: "Lclass;" or "Lclass;.name:descriptor" as dexdump writes it.
    bool has(const QString& reference) const;
    bool hasClass(const QString& descriptor) const { return classes_.contains(descriptor); }

    // A Java type as the list writes it ("java.lang.String[]", "int",
    // "android.view.View.OnClickListener", "String") as a descriptor.
    static QString descriptor(QString javaType);

private:
    QSet<QString> classes_;
    QHash<QString, QStringList> supers_;    // class -> what it extends and implements
    QHash<QString, QSet<QString>> members_; // class -> "name:descriptor"
};
