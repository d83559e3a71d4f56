// The headers that nearly every source file needs. Only system headers belong here: they never change.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include <QtCore>

#ifdef QUILLON_PCH_WIDGETS
#include <QtWidgets>
#endif

#ifdef QUILLON_PCH_GTEST
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
