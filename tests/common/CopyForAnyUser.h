#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A copy of a program, and the files it reads beside itself, in a fresh
// folder that every user may enter: a test running as root runs it as the
// user nobody, who cannot reach a build in a folder closed to others (a
// clone in /root). When no such folder can be made, reason() says why, for
// the test to skip with; it never fails unexplained.
class CopyForAnyUser {
public:
    // program first, then the names of files beside it that go with it
    // (copied when they exist).
    explicit CopyForAnyUser(const QString& program, const QStringList& beside = {}) {
        for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
            const QString unreachable = closedAncestor(base);
            if (!unreachable.isEmpty()) {
                reason_ = QStringLiteral("%1 is closed to other users, so the user nobody cannot "
                                         "run a copy of the program there")
                              .arg(unreachable);
                continue;
            }
            dir_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/trv-any-user-XXXXXX"));
            if (dir_->isValid() && copy(program, beside)) {
                reason_.clear();
                return;
            }
            reason_ = QStringLiteral("the program could not be copied into %1").arg(base);
        }
        dir_.reset();
    }

    // Empty when there is no usable copy.
    QString program() const { return dir_ ? dir_->filePath(name_) : QString(); }
    QString reason() const { return reason_; }

private:
    // The first folder on the way to path (path itself included) that
    // other users may not pass; empty when they may pass them all.
    static QString closedAncestor(const QString& path) {
        QDir dir(QFileInfo(path).absoluteFilePath());
        while (true) {
            if (!QFileInfo(dir.path()).permission(QFile::ExeOther))
                return dir.path();
            if (dir.isRoot())
                return {};
            dir.cdUp();
        }
    }

    bool copy(const QString& program, const QStringList& beside) {
        const QFileDevice::Permissions open = QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther;
        const QFileDevice::Permissions readable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        name_ = QFileInfo(program).fileName();
        if (!QFile::setPermissions(dir_->path(), open) ||
            !QFile::copy(program, dir_->filePath(name_)) ||
            !QFile::setPermissions(dir_->filePath(name_), open))
            return false;
        const QString from = QFileInfo(program).absolutePath();
        for (const QString& file : beside) {
            const QString source = from + QLatin1Char('/') + file;
            if (QFileInfo::exists(source) &&
                (!QFile::copy(source, dir_->filePath(file)) ||
                 !QFile::setPermissions(dir_->filePath(file), readable)))
                return false;
        }
        return true;
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString name_;
    QString reason_;
};
