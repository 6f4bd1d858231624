#pragma once
// Runs a function on the thread of another object.
//
// Qt's own cross-thread calls (QMetaObject::invokeMethod with a functor, queued or blocking)
// hand the function and what it captures over behind locks the thread checker cannot see,
// and run it inside Qt's slot-object templates, which the checker's suppressions would have
// to name. Here the function crosses in a mailbox behind a standard mutex, and a blocking
// call learns of its end through std::promise: the checker sees every hand-over and the
// frames of the function itself, so a race inside it is reported.
//
// The target's thread must run an event loop.
#include <QObject>
#include <functional>

// Runs Fn there and returns at once; Fn is kept until it has run, and must not throw.
void PostToThreadOf(QObject* Target, std::function<void()> Fn);
// Runs Fn there and waits until it has run; an exception of Fn is thrown here. For an object
// of the calling thread Fn runs at once.
void CallOnThreadOf(QObject* Target, const std::function<void()>& Fn);
