#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The user's own settings of the program, such as the estimate's header and
// where the help window was: one file in the user's folder of the program
// (~/.config/velonara/velonara.conf), never beside the program, which all
// its users share.
//
// The file is read only up to LargestSettingsFile, and what the program
// writes must always read back: each writer bounds its values, and a file
// is written only while what was there plus the most the writer adds stays
// within the limit.

// A few window places and header lines take a few kilobytes.
inline constexpr qint64 LargestSettingsFile = 64 * 1024;
// The help window's size, place and pane width take a few hundred bytes.
inline constexpr qint64 RoomForWindowPlaces = 4 * 1024;
// The most bytes QSettings writes for one character of a text: a control
// character, or a hexadecimal digit right after one, as \xHH; any other as
// UTF-8, at most 3 bytes (4 for a surrogate pair, which is 2 characters).
inline constexpr qint64 MostBytesPerCharacter = 4;
// The recent estimates: five paths, each of at most LongestRecentPathBytes
// as written (a path of 300 Cyrillic letters takes 600), with its quotes
// and comma, and their key.
inline constexpr int MostRecentEstimates = 5;
inline constexpr qint64 LongestRecentPathBytes = 800;
inline constexpr qint64 RoomForRecentEstimates = 4 * 1024;
static_assert(MostRecentEstimates * (LongestRecentPathBytes + 4) + 64 <= RoomForRecentEstimates);

// The most bytes QSettings writes for text, by MostBytesPerCharacter's rule.
qint64 MostBytesWrittenFor(const QString &text);

// The one folder of everything the program keeps for the user, its settings
// and, where the program's folder is not theirs to write, its coefficient:
// $XDG_CONFIG_HOME/velonara/, by default ~/.config/velonara/; on Windows
// %APPDATA%\Velonara\. Empty when the user has no home folder.
QString UserConfigFolder();

inline constexpr char UserSettingsFileName[] = "velonara.conf";

// The settings file, UserSettingsFileName in the user's folder; empty when
// the user has no home folder: the program then keeps no settings. Earlier
// versions kept it in ~/.config/Velonara/, from where CarryOverSettings
// brings it.
QString UserSettingsPath();

// The settings file to use: path, once it holds anything (a link or a folder
// there is then named as not read). While it holds nothing, the file at
// earlierPath is copied to path, making its folder, and left as it was.
// Where it cannot be (the earlier file is one the program would not read,
// or the copy fails), earlierPath stays the file in use, so that what it
// holds is neither lost nor silently passed over.
QString CarryOverSettings(const QString &path, const QString &earlierPath);

// The desktop's folder of users' settings: $XDG_CONFIG_HOME, by default
// ~/.config; on Windows the user's roaming %APPDATA%. Empty when there is no
// home folder to put it in.
QString UserConfigHome();

// The rule behind it: xdgConfigHome when it is an absolute path; else
// .config in home, or, when home is not an absolute path either (HOME
// unset), in accountHome, the home of the user's account in the password
// database; else none.
QString ConfigHomeFrom(const QString &xdgConfigHome, const QString &home, const QString &accountHome);

// The one folder of what the program keeps for the user only to be faster
// and can make again, such as the help books' search indexes:
// $XDG_CACHE_HOME/velonara/, by default ~/.cache/velonara/; on Windows
// %LOCALAPPDATA%\Velonara\. Empty when the user has no home folder.
QString UserCacheFolder();

// The desktop's folder of users' cached files, by the same rule as
// ConfigHomeFrom's: xdgCacheHome when it is an absolute path, else .cache
// in home or in accountHome; else none.
QString CacheHomeFrom(const QString &xdgCacheHome, const QString &home, const QString &accountHome);

// The settings in the file at path (none there yet is fine), or nothing when
// the file must not be read: there is no path, it is a link (writing would
// replace whatever it leads to), it is not a regular file (QSettings would
// open a FIFO and wait on it), it is larger than any settings file of this
// program (QSettings reads any size), or it cannot be read or holds a line
// QSettings cannot take (which it would drop when writing). problem then
// says why, naming the file; a file not read must not be written over
// either. A caller about to write passes the most its values may add: a
// file without that room left is refused too.
std::unique_ptr<QSettings> OpenUserSettings(const QString &path, QString *problem, qint64 adding = 0);
