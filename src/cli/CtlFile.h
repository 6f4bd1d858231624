#pragma once
// hnxctl's verbs on configuration files, without a device: get, set and diff with --file,
// diff of two files, and new.

#include "cli/CtlArgs.h"

#include <QByteArray>

// The verbs that need no device (help, keys, new, get/set/diff on files); -1 for the others.
int CtlRunOffline(const TCtlArgs& A);
// get --file FILE [KEY...]: the file's values as get prints a device's.
int CtlFileGet(const TCtlArgs& A);
// set --file FILE KEY=VALUE...: checked as set checks; only those keys of FILE change.
int CtlFileSet(const TCtlArgs& A);
// Where Second, loaded over First, differs from First. Exit 0 equal, 3 not.
int CtlFileDiff(const TCtlArgs& A, const QString& First, const QString& Second);
// new --model usb|ethernet|wifi [--n2k] FILE: a file of the defaults.
int CtlNew(const TCtlArgs& A);

// Text with the "Configuration" key Key set to Value: the key's line changed in place (its
// key as written, its line end), or a line added after the section's last key (or a section
// added at the end); every other byte stays.
QByteArray SetFileValue(const QByteArray& Text, const QByteArray& Key, const QByteArray& Value);
