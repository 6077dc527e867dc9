// The camera-value tables of the older plug-ins' pop-up menus, one pair per
// menu: vfromp<Name> lists the camera values in menu order (element 0
// unused, element k the value of menu item k), pfromv<Name> is its inverse
// indexed by camera value (0: not offered). The personal-function tables
// of setui_r220 have u32 elements and an end marker after the last value;
// every other table has u16 elements and none. Each plug-in has its own
// copy (R210ValueTables.h, R220ValueTables.h); the windows rewrite the
// white-balance (and, in setui_r210, processing-set) entries at run time.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

#include "MacTypes.h"

namespace setui {

constexpr UInt32 kVfrompEndMarker = 0xFFFFFFFF;

// Marked tables: those of u32 elements.
template <typename T>
constexpr bool kVfrompMarked = std::is_same_v<T, UInt32>;

template <std::size_t N>
constexpr UInt16 LargestOf(const UInt16 (&values)[N]) {
  return *std::max_element(values, values + N);
}

// The tables of T elements of the camera values in menu order.
template <typename T, std::size_t N>
constexpr std::array<T, N + 1 + kVfrompMarked<T>> MakeVfromp(const UInt16 (&values)[N]) {
  std::array<T, N + 1 + kVfrompMarked<T>> table{};
  for (std::size_t k = 0; k < N; ++k) table[k + 1] = values[k];
  if constexpr (kVfrompMarked<T>) table[N + 1] = kVfrompEndMarker;
  return table;
}

template <typename T, std::size_t kSize, std::size_t N>
constexpr std::array<T, kSize> MakePfromv(const UInt16 (&values)[N]) {
  std::array<T, kSize> table{};
  for (std::size_t k = 0; k < N; ++k) table[values[k]] = static_cast<T>(k + 1);
  return table;
}

// The menu items a vfromp table offers: up to its end marker when it has one.
template <typename T, std::size_t S>
std::size_t MenuItemCount(const std::array<T, S>& vfromp) {
  if constexpr (kVfrompMarked<T>) {
    for (std::size_t k = 1; k < S; ++k) {
      if (vfromp[k] == kVfrompEndMarker) return k - 1;
    }
  }
  return S - 1;
}

// The menu item of camera value v; 0 (not offered) beyond the table.
template <typename T, std::size_t S>
T MenuItemOf(const std::array<T, S>& pfromv, UInt32 value) {
  return value < S ? pfromv[value] : 0;
}

// The camera value of menu item `item`; 0 for an item the menu does not have.
template <typename T, std::size_t S>
T CameraValueOf(const std::array<T, S>& vfromp, UInt32 item) {
  return item >= 1 && item <= MenuItemCount(vfromp) ? vfromp[item] : 0;
}

// setui_r220: a value is valid when it is one of the listed values.
template <typename T, std::size_t S>
bool IsListedValue(const std::array<T, S>& vfromp, UInt32 value) {
  for (std::size_t k = 1; k <= MenuItemCount(vfromp); ++k) {
    if (vfromp[k] == value) return true;
  }
  return false;
}

// Registers whose entries are offered only when registered (the PC
// white-balance registers, setui_r210's processing sets): each registered
// one, in order, becomes the next menu item from `firstItem`; an
// unregistered one is not offered. Answers the number offered (the window
// appends that many names to the menu).
template <typename T, std::size_t P, std::size_t V>
std::size_t OfferRegistered(std::array<T, P>& pfromv, std::array<T, V>& vfromp, const std::array<T, 3>& values,
                            std::size_t firstItem, const std::array<bool, 3>& registered) {
  std::size_t offered = 0;
  for (std::size_t r = 0; r < values.size(); ++r) {
    if (values[r] >= P || firstItem + offered >= V) continue;
    if (!registered[r]) {
      pfromv[values[r]] = 0;
      continue;
    }
    pfromv[values[r]] = static_cast<T>(firstItem + offered);
    vfromp[firstItem + offered] = values[r];
    ++offered;
  }
  return offered;
}

}  // namespace setui
