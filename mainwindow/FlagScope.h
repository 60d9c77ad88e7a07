// Sets a flag for the length of a scope and puts the given value back on every way out,
// exceptions included.
#pragma once

class FlagScope {
public:
    FlagScope(bool& flag, bool during, bool after) : flag_(flag), after_(after) { flag_ = during; }
    ~FlagScope() { flag_ = after_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool after_;
};
