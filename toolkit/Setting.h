#pragma once

// Stores value into setting when they differ; tells whether it did.
template <typename T> bool assignSetting(T &setting, const T &value)
{
    if (setting == value)
        return false;
    setting = value;
    return true;
}
