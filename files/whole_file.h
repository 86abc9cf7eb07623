#pragma once

#include <QStringView>

class QByteArray;
class QString;

// A save writes the new content into a file of the program's own beside the
// old one, named UnfinishedSavePrefix and UnfinishedSaveTagLength random
// characters from a-z and 0-9 («.velonara-saving-k3x9q0ab»), and then puts
// it in the old one's place. A save killed midway leaves that file behind.
inline constexpr char UnfinishedSavePrefix[] = ".velonara-saving-";
inline constexpr int UnfinishedSaveTagLength = 8;

// Whether name is one the program gives its unfinished saves.
bool IsUnfinishedSaveName(QStringView name);

// Replaces the file at path by bytes, or leaves it as it was and says why in
// WriteFailureReason's words. A link at path is followed, through any chain
// of links, and the file it leads to is replaced; the link stays. Every byte
// is written and synced before the new file takes the old one's place, so a
// short write on a filling disk fails with the disk's reason. An existing
// file keeps its permissions. First removes what earlier saves killed midway
// left in that folder: only files the program can tell it made itself.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *whyNot);

// Makes folder and any folders missing on its way, for the user alone (they
// hold the user's own files), or says why it cannot in WriteFailureReason's
// words; a folder already there is fine and keeps its permissions.
bool MakeFolderPath(const QString &folder, QString *whyNot);
