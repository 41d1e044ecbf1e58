#pragma once
// Every colour role of the app with its light and its dark value; a role that keeps its colour in
// both looks has the same value twice. X(role, light, dark), each value argb(0xAARRGGBB) or
// rgbaF(r, g, b, a). QML reads a role as AppColors.current.<role>, AppColors.of(dark).<role>,
// AppColors.light.<role> or AppColors.dark.<role>; the C++ palettes through Palette.

// clang-format off
#define ZUVO_PALETTE_ROLES(X) \
    /* AppColors' tokens, read by name from C++ and QML */ \
    X(background, argb(0xFFF7F8FA), argb(0xFF121218)) \
    X(surface, argb(0xFFFFFFFF), argb(0xFF1E1E2A)) \
    X(textPrimary, argb(0xFF1A1A2E), argb(0xFFE8E8ED)) \
    X(textSecondary, argb(0xFF6B7280), argb(0xFF8A8A9A)) \
    X(divider, argb(0xFFE5E7EB), argb(0xFF2C2C3A)) \
    X(chartGrid, argb(0xFFD1D5DB), argb(0xFF2C2C3A)) \
    X(pillBg, argb(0xFFF3F4F6), argb(0xFF252535)) \
    X(successFg, argb(0xFF166534), argb(0xFF86EFAC)) \
    X(successBg, argb(0xFFDCFCE7), argb(0xFF14532D)) \
    X(successBgSubtle, argb(0xFFF0FDF4), argb(0xFF0A2813)) \
    X(dangerFg, argb(0xFF991B1B), argb(0xFFFCA5A5)) \
    X(dangerBg, argb(0xFFFEE2E2), argb(0xFF7F1D1D)) \
    X(warningFg, argb(0xFF92400E), argb(0xFFFCD34D)) \
    X(warningBg, argb(0xFFFEF3C7), argb(0xFF78350F)) \
    X(infoFg, argb(0xFF1E40AF), argb(0xFF93C5FD)) \
    X(infoBg, argb(0xFFDBEAFE), argb(0xFF1E3A8A)) \
    X(iconBgBlue, argb(0xFFEBF5FF), argb(0xFF1E3A5F)) \
    X(iconBgGreen, argb(0xFFECFDF5), argb(0xFF1A4D32)) \
    X(iconBgAmber, argb(0xFFFFFBEB), argb(0xFF4D3A1A)) \
    X(iconBgRed, argb(0xFFFEF2F2), argb(0xFF4D1F1F)) \
    X(iconBgPurple, argb(0xFFF5F3FF), argb(0xFF2D2150)) \
    X(accent, argb(0xFF1565C0), argb(0xFF90CAF9)) \
    X(accentTint, argb(0x171A6FD8), argb(0x171A6FD8)) \
    /* the insight decks (OnbTheme): page, card and text colours, then each family's base and light shade */ \
    X(deckPage, argb(0xFFF7F8FA), argb(0xFF121218)) \
    X(deckCard, argb(0xFFFFFFFF), argb(0xFF1E1E2A)) \
    X(deckFill, argb(0xFFF3F4F6), argb(0xFF252535)) \
    X(deckBorder, argb(0xFFE5E7EB), argb(0xFF2C2C3A)) \
    X(deckTrack, argb(0xFFF3F4F6), argb(0xFF252535)) \
    X(deckDangerTrack, argb(0xFFFEE2E2), argb(0xFF4D1F1F)) \
    X(deckInk, argb(0xFF1A1A2E), argb(0xFFE8E8ED)) \
    X(deckMuted, argb(0xFF6B7280), argb(0xFF8A8A9A)) \
    X(deckAccent, argb(0xFF1A6FD8), argb(0xFF93C5FD)) \
    X(deckDanger, argb(0xFF991B1B), argb(0xFFFCA5A5)) \
    X(deckIncome, argb(0xFF16A34A), argb(0xFF16A34A)) \
    X(deckExpense, argb(0xFFEF4444), argb(0xFFEF4444)) \
    X(deckStock, argb(0xFF8B5CF6), argb(0xFF8B5CF6)) \
    X(deckNeutral, argb(0xFF4B5563), argb(0xFF4B5563)) \
    X(deckIncomeLight, argb(0xFF86EFAC), argb(0xFF86EFAC)) \
    X(deckExpenseLight, argb(0xFFFCA5A5), argb(0xFFFCA5A5)) \
    X(deckStockLight, argb(0xFFC4B5FD), argb(0xFFC4B5FD)) \
    X(deckNeutralLight, argb(0xFFD1D5DB), argb(0xFFD1D5DB)) \
    /* the drill-down kit (UdColors), which follows its own brightness */ \
    X(drilldownBgPage, argb(0xFFF6F8FA), argb(0xFF0F1115)) \
    X(drilldownBgModal, argb(0xFFFFFFFF), argb(0xFF171B21)) \
    X(drilldownBgSoft, argb(0xFFFAFBFC), argb(0xFF11161D)) \
    X(drilldownHeroBg, argb(0xFFF4F7FB), argb(0xFF131A23)) \
    X(drilldownBgPill, argb(0xFFF1F4F8), argb(0xFF1F2630)) \
    X(drilldownBorder, argb(0xFFE5E9EF), argb(0xFF2A313B)) \
    X(drilldownBorderSoft, argb(0xFFEEF1F5), argb(0xFF1F252D)) \
    X(drilldownRowHover, argb(0xFFF5F8FC), argb(0xFF1B222B)) \
    X(drilldownTableTotalBg, argb(0xFFEEF2F7), argb(0xFF1C232C)) \
    X(drilldownTextPrimary, argb(0xFF0F172A), argb(0xFFF8FAFC)) \
    X(drilldownTextSecondary, argb(0xFF475569), argb(0xFFCBD5E1)) \
    X(drilldownTextTertiary, argb(0xFF64748B), argb(0xFF94A3B8)) \
    X(drilldownTextMuted, argb(0xFF94A3B8), argb(0xFF64748B)) \
    X(drilldownAccent, argb(0xFF1A6FD8), argb(0xFF7CB5EC)) \
    X(drilldownAccentSoft, argb(0xFFEAF2FD), argb(0xFF102A44)) \
    X(drilldownWarningBg, argb(0xFFFFF7ED), argb(0xFF2B2113)) \
    X(drilldownWarningBorder, argb(0xFFFED7AA), argb(0xFF7C4A16)) \
    X(drilldownWarningText, argb(0xFF9A3412), argb(0xFFFBBF24)) \
    X(drilldownFyPillBorder, argb(0xFFBBF7D0), argb(0xFF065F46)) \
    X(drilldownHandleDark, argb(0xFFCBD5E1), argb(0xFF475569)) \
    X(drilldownErrorIcon, argb(0xFFB91C1C), argb(0xFFB91C1C)) \
    X(drilldownBarrier, rgbaF(15 / 255.0, 23 / 255.0, 42 / 255.0, 0.6), rgbaF(0, 0, 0, 0.85)) \
    /* the screens' own colours */ \
    X(amber, argb(0xFFD97706), argb(0xFFD97706)) \
    X(auditPresetFill, rgbaF(0.10, 0.435, 0.847, 0.10), rgbaF(0.10, 0.435, 0.847, 0.10)) \
    X(axisLine, argb(0xFFE0E0E0), argb(0xFFE0E0E0)) \
    X(billRowFill, argb(0xFFEEF1F5), argb(0xFF2A2A36)) \
    X(brand, argb(0xFF1A6FD8), argb(0xFF1A6FD8)) \
    X(brandLight, argb(0xFF2D8BE0), argb(0xFF2D8BE0)) \
    X(brandLightWash12, rgbaF(0.176, 0.545, 0.878, 0.12), rgbaF(0.176, 0.545, 0.878, 0.12)) \
    X(brandWash10, rgbaF(0.1, 0.43, 0.85, 0.10), rgbaF(0.1, 0.43, 0.85, 0.10)) \
    X(bronzeMedal, argb(0xFFCD7F32), argb(0xFFCD7F32)) \
    X(cardBorder, argb(0x00000000), argb(0xFF2C2C3A)) \
    X(cardBorderDark, argb(0xFF2C2C3A), argb(0xFF2C2C3A)) \
    X(cardShade, rgbaF(0, 0, 0, 0.04), rgbaF(0, 0, 0, 0.04)) \
    X(cardTrack, argb(0xFFEEF0F3), argb(0xFF2C2C3A)) \
    X(caution, argb(0xFFB26A00), argb(0xFFB26A00)) \
    X(chartLabel, argb(0xFF4A4A5A), argb(0xFFD0D0DA)) \
    X(chartSecondary, argb(0xFFF59E0B), argb(0xFFF59E0B)) \
    X(chartTrack, argb(0xFFE5E7EB), argb(0xFFE5E7EB)) \
    X(chipFill, argb(0xFFEEF0F4), argb(0xFF252535)) \
    X(credit, argb(0xFF1B8A5A), argb(0xFF1B8A5A)) \
    X(creditInk, argb(0xFF059669), argb(0xFF059669)) \
    X(creditWash, rgbaF(0.106, 0.541, 0.353, 0.12), rgbaF(0.106, 0.541, 0.353, 0.12)) \
    X(danger, argb(0xFFE53935), argb(0xFFE53935)) \
    X(dangerCardBorder, rgbaF(0.898, 0.224, 0.208, 0.35), rgbaF(0.898, 0.224, 0.208, 0.35)) \
    X(dangerCardFill, rgbaF(0.898, 0.224, 0.208, 0.05), rgbaF(0.898, 0.224, 0.208, 0.05)) \
    X(dangerIconFill, rgbaF(0.898, 0.224, 0.208, 0.12), rgbaF(0.898, 0.224, 0.208, 0.12)) \
    X(dangerSoft, argb(0xFFE57373), argb(0xFFE57373)) \
    X(debit, argb(0xFFD32F2F), argb(0xFFD32F2F)) \
    X(demoAction, argb(0xFFB45309), argb(0xFFB45309)) \
    X(demoBorder, rgbaF(0.96, 0.62, 0.04, 0.35), rgbaF(0.96, 0.62, 0.04, 0.35)) \
    X(demoStripe, argb(0xFFF0C077), argb(0xFFF0C077)) \
    X(demoTint, argb(0xFFFFF4E0), argb(0xFFFFF4E0)) \
    X(errorFill, argb(0xFFFDECEA), argb(0xFFFDECEA)) \
    X(errorPage, argb(0xFFF7F8FA), argb(0xFFF7F8FA)) \
    X(exportBlue, argb(0xFF2563EB), argb(0xFF2563EB)) \
    X(exportPreviewFill, argb(0xFFE5E7EB), argb(0xFF121218)) \
    X(fallingFill, rgbaF(0.937, 0.267, 0.267, 0.12), rgbaF(0.937, 0.267, 0.267, 0.12)) \
    X(grey, argb(0xFF6B7280), argb(0xFF6B7280)) \
    X(infoInk, argb(0xFF1E3A8A), argb(0xFF1E3A8A)) \
    X(inkLight, argb(0xFF1A1A2E), argb(0xFF1A1A2E)) \
    X(ledgerBand, rgbaF(0.10, 0.44, 0.85, 0.06), rgbaF(0.10, 0.44, 0.85, 0.06)) \
    X(ledgerHighlight, rgbaF(0.10, 0.44, 0.85, 0.1), rgbaF(0.10, 0.44, 0.85, 0.1)) \
    X(link, argb(0xFF1A6FD8), argb(0xFF7FB2F0)) \
    X(marginArea, rgbaF(0.133, 0.773, 0.369, 0.18), rgbaF(0.133, 0.773, 0.369, 0.18)) \
    X(marginLine, argb(0xFF22C55E), argb(0xFF22C55E)) \
    X(marginSwatch, rgbaF(0.133, 0.773, 0.369, 0.2), rgbaF(0.133, 0.773, 0.369, 0.2)) \
    X(mismatch, argb(0xFFEA580C), argb(0xFFEA580C)) \
    X(monthPickerBlue, argb(0xFF1976D2), argb(0xFF1976D2)) \
    X(negative, argb(0xFFDC2626), argb(0xFFDC2626)) \
    X(negativeBright, argb(0xFFEF4444), argb(0xFFEF4444)) \
    X(paleBlueFill, argb(0xFFEFF6FF), argb(0xFF1E3A5F)) \
    X(payableToneFill, argb(0xFFFFFBEB), argb(0xFF4D3A1A)) \
    X(positive, argb(0xFF16A34A), argb(0xFF16A34A)) \
    X(positiveFill, argb(0xFFE9F9EF), argb(0xFFE9F9EF)) \
    X(previewRule, argb(0xFFD1D5DB), argb(0xFFD1D5DB)) \
    X(profitLossHighlight, argb(0xFFFBF1D9), argb(0xFFFBF1D9)) \
    X(purple, argb(0xFF7C3AED), argb(0xFF7C3AED)) \
    X(receivableToneFill, argb(0xFFECFDF5), argb(0xFF1A4D32)) \
    X(reportChipFill, rgbaF(0.176, 0.545, 0.878, 0.1), rgbaF(0.176, 0.545, 0.878, 0.1)) \
    X(reportErrorBorder, rgbaF(0.86, 0.15, 0.15, 0.3), rgbaF(0.86, 0.15, 0.15, 0.3)) \
    X(reportErrorFill, rgbaF(0.86, 0.15, 0.15, 0.08), rgbaF(0.86, 0.15, 0.15, 0.08)) \
    X(risingFill, rgbaF(0.086, 0.639, 0.290, 0.12), rgbaF(0.086, 0.639, 0.290, 0.12)) \
    X(rowHoverTint, rgbaF(0.1, 0.43, 0.85, 0.04), rgbaF(0.1, 0.43, 0.85, 0.04)) \
    X(selectedPresetFill, rgbaF(0.15, 0.39, 0.92, 0.1), rgbaF(0.15, 0.39, 0.92, 0.1)) \
    X(silverMedal, argb(0xFF9CA3AF), argb(0xFF9CA3AF)) \
    X(snackError, argb(0xFFF44336), argb(0xFFF44336)) \
    X(snackInk, argb(0xFFFFFFFF), argb(0xDE000000)) \
    X(snackText, argb(0xFF323232), argb(0xFFE0E0E0)) \
    X(snackWarning, argb(0xFFFF9800), argb(0xFFFF9800)) \
    X(splashInk, argb(0xFF1A1D23), argb(0xFF1A1D23)) \
    X(splashMuted, argb(0xFF5F6673), argb(0xFF5F6673)) \
    X(stockGroupFill, rgbaF(0.15, 0.39, 0.92, 0.12), rgbaF(0.15, 0.39, 0.92, 0.12)) \
    X(stockHeaderFill, rgbaF(0.15, 0.39, 0.92, 0.06), rgbaF(0.15, 0.39, 0.92, 0.06)) \
    X(stockNoteBorder, rgbaF(0.15, 0.39, 0.92, 0.3), rgbaF(0.15, 0.39, 0.92, 0.3)) \
    X(stockNoteFill, rgbaF(0.15, 0.39, 0.92, 0.08), rgbaF(0.15, 0.39, 0.92, 0.08)) \
    X(stockRowHover, rgbaF(0.15, 0.39, 0.92, 0.04), rgbaF(0.15, 0.39, 0.92, 0.04)) \
    X(stripe, rgbaF(0.5, 0.5, 0.5, 0.05), rgbaF(0.5, 0.5, 0.5, 0.05)) \
    X(stripeStrong, rgbaF(0.5, 0.5, 0.5, 0.06), rgbaF(0.5, 0.5, 0.5, 0.06)) \
    X(success, argb(0xFF4CAF50), argb(0xFF4CAF50)) \
    X(teal, argb(0xFF00C9A7), argb(0xFF00C9A7)) \
    X(tealDeep, argb(0xFF0D9488), argb(0xFF0D9488)) \
    X(tealWash, rgbaF(0, 0.788, 0.655, 0.12), rgbaF(0, 0.788, 0.655, 0.12)) \
    X(unreadBorder, rgbaF(0.10, 0.435, 0.847, 0.35), rgbaF(0.10, 0.435, 0.847, 0.35)) \
    X(unverified, argb(0xFFFFA000), argb(0xFFFFA000)) \
    X(unverifiedFill, rgbaF(1, 0.627, 0, 0.12), rgbaF(1, 0.627, 0, 0.12)) \
    X(valueIconFill, argb(0xFFE8F1FC), argb(0xFFE8F1FC)) \
    X(warningInk, argb(0xFF92400E), argb(0xFF92400E)) \
    /* the answer views (the ask screens, the answer renderer and bodies) */ \
    X(answerAccent, argb(0xFF1A6FD8), argb(0xFF7FB2F0)) \
    X(answerAccentBorder, argb(0xFFB9D5F6), argb(0xFF3B6EA8)) \
    X(answerAccentSoft, argb(0xFFE8F1FD), argb(0xFF1E3A5F)) \
    X(answerBarTrack, argb(0xFFE5E7EB), argb(0xFF4B5563)) \
    X(answerBlueLine, argb(0xFFBFDBFE), argb(0xFF3B6EA8)) \
    X(answerBorder, argb(0xFFE5E7EB), argb(0xFF374151)) \
    X(answerBrandWash, rgbaF(0.102, 0.435, 0.847, 0.08), rgbaF(0.102, 0.435, 0.847, 0.08)) \
    X(answerBubble, argb(0xFFFFFFFF), argb(0xFF0B1220)) \
    X(answerCard, argb(0xFFFFFFFF), argb(0xFF1F2937)) \
    X(answerChip, argb(0xFFF3F4F6), argb(0xFF1F2937)) \
    X(answerChipIdle, argb(0xFFF3F4F6), rgbaF(1, 1, 1, 0.08)) \
    X(answerChipSelected, argb(0xFFE8F1FD), rgbaF(0.5, 0.7, 0.94, 0.18)) \
    X(answerEquationFill, argb(0xFFF5F9FF), argb(0xFF1E2A3A)) \
    X(answerExcel, argb(0xFF1D6F42), argb(0xFF1D6F42)) \
    X(answerHairline, argb(0xFFF3F4F6), argb(0xFF374151)) \
    X(answerHeaderBand, argb(0xFFF4F7FB), argb(0xFF1E2A3A)) \
    X(answerHeaderFill, argb(0xFFF9FAFB), argb(0xFF111827)) \
    X(answerHint, argb(0xFFB45309), argb(0xFFB45309)) \
    X(answerInk, argb(0xFF1A1A2E), argb(0xFFF3F4F6)) \
    X(answerInkLight, argb(0xFF1A1A2E), argb(0xFF1A1A2E)) \
    X(answerInkMatrix, argb(0xFF1A1A2E), argb(0xFFD1D5DB)) \
    X(answerInkSoft, argb(0xFF1A1A2E), argb(0xFFE5E7EB)) \
    X(answerInset, argb(0xFFF3F4F6), argb(0xFF111827)) \
    X(answerLoadMore, argb(0xFFFFFFFF), rgbaF(1, 1, 1, 0.04)) \
    X(answerMuted, argb(0xFF6B7280), argb(0xFF9CA3AF)) \
    X(answerMutedSlate, argb(0xFF64748B), argb(0xFF9CA3AF)) \
    X(answerNegative, argb(0xFF991B1B), argb(0xFFFCA5A5)) \
    X(answerNegativeBadge, argb(0xD9991B1B), argb(0xD9991B1B)) \
    X(answerNegativeBar, argb(0xFF991B1B), argb(0xFFF87171)) \
    X(answerNegativeFill, argb(0xFFFEE2E2), argb(0xFF7F1D1D)) \
    X(answerNegativeInk, argb(0xFF991B1B), argb(0xFF991B1B)) \
    X(answerNegativeSoft, argb(0xFFFEF2F2), argb(0xFF3B1D1D)) \
    X(answerOnBrand, argb(0xFFFFFFFF), argb(0xFFFFFFFF)) \
    X(answerPaleBlue, argb(0xFFEFF6FF), argb(0xFF1E3A5F)) \
    X(answerPillBorder, argb(0xFFD1D5DB), rgbaF(1, 1, 1, 0.24)) \
    X(answerPositive, argb(0xFF16A34A), argb(0xFF4ADE80)) \
    X(answerRowShade, argb(0xFFF3F4F6), rgbaF(1, 1, 1, 0.06)) \
    X(answerRule, argb(0xFFE5E7EB), rgbaF(1, 1, 1, 0.14)) \
    X(answerSheetFill, argb(0xFFF7F8FA), argb(0xFF111827)) \
    X(answerStar, argb(0xFFF59E0B), argb(0xFFF59E0B)) \
    X(answerStock, argb(0xFF8B5CF6), argb(0xFF8B5CF6)) \
    X(answerTableInk, argb(0xFF111827), argb(0xFFE5E7EB)) \
    X(answerTotalBand, argb(0xFFE8EEF6), argb(0xFF26354A)) \
    X(answerTrack, argb(0xFFD1D5DB), argb(0xFF4B5563)) \
    X(answerTrackStrong, argb(0xFFD1D5DB), argb(0xFF374151)) \
    X(answerWarning, argb(0xFF92400E), argb(0xFFFDE68A)) \
    X(answerWarningFill, argb(0xFFFEF3C7), argb(0xFF4A3A12)) \
    X(answerWarningInk, argb(0xFF92400E), argb(0xFF92400E)) \
    X(answerWhatsApp, argb(0xFF25D366), argb(0xFF25D366)) \
    /* the connector set-up wizard (light only) */ \
    X(setupAmber, argb(0xFFB26A00), argb(0xFFB26A00)) \
    X(setupAmberBorder, argb(0xFFF5D08A), argb(0xFFF5D08A)) \
    X(setupAmberPale, argb(0xFFFFF8EB), argb(0xFFFFF8EB)) \
    X(setupAmberSoft, argb(0xFFFEF3DC), argb(0xFFFEF3DC)) \
    X(setupAmberTint, argb(0xFFFFF7E6), argb(0xFFFFF7E6)) \
    X(setupBody, argb(0xFF475569), argb(0xFF475569)) \
    X(setupBorder, argb(0xFFE2E8F0), argb(0xFFE2E8F0)) \
    X(setupBorderStrong, argb(0xFFCBD5E1), argb(0xFFCBD5E1)) \
    X(setupDisabledFill, argb(0xFFE5E7EB), argb(0xFFE5E7EB)) \
    X(setupDisabledText, argb(0xFF9CA3AF), argb(0xFF9CA3AF)) \
    X(setupDivider, argb(0xFFEEF2F6), argb(0xFFEEF2F6)) \
    X(setupDone, argb(0xFF16A34A), argb(0xFF16A34A)) \
    X(setupFaint, argb(0xFF94A3B8), argb(0xFF94A3B8)) \
    X(setupFieldFill, argb(0xFFF8FAFC), argb(0xFFF8FAFC)) \
    X(setupFill, argb(0xFFF1F5F9), argb(0xFFF1F5F9)) \
    X(setupInfoBorder, argb(0xFFBFDBFE), argb(0xFFBFDBFE)) \
    X(setupInfoFill, argb(0xFFEFF6FF), argb(0xFFEFF6FF)) \
    X(setupInfoInk, argb(0xFF1E3A8A), argb(0xFF1E3A8A)) \
    X(setupInk, argb(0xFF0F172A), argb(0xFF0F172A)) \
    X(setupInkSoft, argb(0xFF334155), argb(0xFF334155)) \
    X(setupMuted, argb(0xFF64748B), argb(0xFF64748B)) \
    X(setupNegative, argb(0xFFDC2626), argb(0xFFDC2626)) \
    X(setupNegativeBorder, argb(0xFFFCA5A5), argb(0xFFFCA5A5)) \
    X(setupNegativeInk, argb(0xFF991B1B), argb(0xFF991B1B)) \
    X(setupNegativePill, argb(0xFFFDECEC), argb(0xFFFDECEC)) \
    X(setupNegativeSoft, argb(0xFFFEF2F2), argb(0xFFFEF2F2)) \
    X(setupPage, argb(0xFFF6F8FB), argb(0xFFF6F8FB)) \
    X(setupPositive, argb(0xFF15803D), argb(0xFF15803D)) \
    X(setupPositiveBorder, argb(0xFFA7E3C0), argb(0xFFA7E3C0)) \
    X(setupPositiveInk, argb(0xFF166534), argb(0xFF166534)) \
    X(setupPositiveSoft, argb(0xFFE7F7EE), argb(0xFFE7F7EE)) \
    X(setupPrimary, argb(0xFF1A6FD8), argb(0xFF1A6FD8)) \
    X(setupPrimaryDark, argb(0xFF0F4FA8), argb(0xFF0F4FA8)) \
    X(setupPrimaryLight, argb(0xFF5AA2F0), argb(0xFF5AA2F0)) \
    X(setupPrimarySoft, argb(0xFFEAF2FD), argb(0xFFEAF2FD)) \
    X(setupPurple, argb(0xFF7C3AED), argb(0xFF7C3AED)) \
    X(setupPurpleSoft, argb(0xFFF1EAFE), argb(0xFFF1EAFE)) \
    X(setupQueuedFill, argb(0xFFEEF1F5), argb(0xFFEEF1F5)) \
    X(setupRailBorder, rgbaF(1, 1, 1, 0.18), rgbaF(1, 1, 1, 0.18)) \
    X(setupRailCard, rgbaF(1, 1, 1, 0.14), rgbaF(1, 1, 1, 0.14)) \
    X(setupRailChip, rgbaF(1, 1, 1, 0.1), rgbaF(1, 1, 1, 0.1)) \
    X(setupRailDeep, argb(0xFF0B3E8A), argb(0xFF0B3E8A)) \
    X(setupRailDone, rgbaF(1, 1, 1, 0.85), rgbaF(1, 1, 1, 0.85)) \
    X(setupRailMuted, argb(0xFFD6E4FA), argb(0xFFD6E4FA)) \
    X(setupRailPending, rgbaF(1, 1, 1, 0.6), rgbaF(1, 1, 1, 0.6)) \
    X(setupRailRing, rgbaF(1, 1, 1, 0.5), rgbaF(1, 1, 1, 0.5)) \
    X(setupRailText, rgbaF(1, 1, 1, 0.7), rgbaF(1, 1, 1, 0.7)) \
    X(setupRailTrack, rgbaF(1, 1, 1, 0.22), rgbaF(1, 1, 1, 0.22)) \
    X(setupRed, argb(0xFFEF4444), argb(0xFFEF4444)) \
    X(setupRoleFill, argb(0xFFEEF2FF), argb(0xFFEEF2FF)) \
    X(setupRoleInk, argb(0xFF3730A3), argb(0xFF3730A3)) \
    X(setupScrim, argb(0x140F172A), argb(0x140F172A)) \
    X(setupScrimClear, argb(0x000F172A), argb(0x000F172A)) \
    X(setupTourTint, argb(0xFFF4F6FA), argb(0xFFF4F6FA)) \
    X(setupTourTrack, argb(0xFFE8ECF2), argb(0xFFE8ECF2)) \
    X(setupWarningInk, argb(0xFF92400E), argb(0xFF92400E)) \
    /* the voucher form, the voucher wizard and the voucher inbox (light only) */ \
    X(voucherAmber, argb(0xFFFFA000), argb(0xFFFFA000)) \
    X(voucherAmberTint, argb(0xFFFFF4E0), argb(0xFFFFF4E0)) \
    X(voucherBadgeFill, argb(0xFFF2F2F7), argb(0xFFF2F2F7)) \
    X(voucherBlueTint, argb(0xFFEAF2FD), argb(0xFFEAF2FD)) \
    X(voucherBorder, argb(0xFFE5E5EA), argb(0xFFE5E5EA)) \
    X(voucherCanvas, argb(0xFFF5F5F7), argb(0xFFF5F5F7)) \
    X(voucherCaution, argb(0xFFB26A00), argb(0xFFB26A00)) \
    X(voucherCredit, argb(0xFF00C9A7), argb(0xFF00C9A7)) \
    X(voucherDanger, argb(0xFFE53935), argb(0xFFE53935)) \
    X(voucherDangerBorder, argb(0x4DE53935), argb(0x4DE53935)) \
    X(voucherDangerWash, argb(0x1AE53935), argb(0x1AE53935)) \
    X(voucherDisabledBorder, argb(0xFFEDEDF0), argb(0xFFEDEDF0)) \
    X(voucherError, argb(0xFFD70015), argb(0xFFD70015)) \
    X(voucherErrorFill, argb(0xFFFFF1F0), argb(0xFFFFF1F0)) \
    X(voucherEwayBorder, rgbaF(1, 0.627, 0, 0.45), rgbaF(1, 0.627, 0, 0.45)) \
    X(voucherEwayFill, rgbaF(1, 0.627, 0, 0.12), rgbaF(1, 0.627, 0, 0.12)) \
    X(voucherFaint, argb(0xFFA1A1A6), argb(0xFFA1A1A6)) \
    X(voucherFieldBorder, argb(0xFFD2D2D7), argb(0xFFD2D2D7)) \
    X(voucherFlaggedFill, argb(0xFFFDECEA), argb(0xFFFDECEA)) \
    X(voucherGreen, argb(0xFF1E8E3E), argb(0xFF1E8E3E)) \
    X(voucherGreenTint, argb(0xFFE6F4EA), argb(0xFFE6F4EA)) \
    X(voucherInfoFill, argb(0xFFE3F2FD), argb(0xFFE3F2FD)) \
    X(voucherInfoInk, argb(0xFF0D47A1), argb(0xFF0D47A1)) \
    X(voucherInk, argb(0xFF1D1D1F), argb(0xFF1D1D1F)) \
    X(voucherInkSoft, argb(0xFF6E6E73), argb(0xFF6E6E73)) \
    X(voucherLink, argb(0xFF0A66FF), argb(0xFF0A66FF)) \
    X(voucherLinkSoft, argb(0xFFEAF2FF), argb(0xFFEAF2FF)) \
    X(voucherMuted, argb(0xFF86868B), argb(0xFF86868B)) \
    X(voucherNoticeFill, argb(0xFFFFF8E6), argb(0xFFFFF8E6)) \
    X(voucherOk, argb(0xFF1A7F37), argb(0xFF1A7F37)) \
    X(voucherOkFill, argb(0xFFE8F7EE), argb(0xFFE8F7EE)) \
    X(voucherPending, argb(0xFFFF9800), argb(0xFFFF9800)) \
    X(voucherPlaceholder, argb(0xFFC7C7CC), argb(0xFFC7C7CC)) \
    X(voucherRed, argb(0xFFD93025), argb(0xFFD93025)) \
    X(voucherRejected, argb(0xFFF44336), argb(0xFFF44336)) \
    X(voucherRowFill, argb(0xFFFAFAFA), argb(0xFFFAFAFA)) \
    X(voucherSelectedBorder, argb(0xFFCFE0F8), argb(0xFFCFE0F8)) \
    X(voucherSupplyInk, argb(0xFF8A4B00), argb(0xFF8A4B00)) \
    X(voucherWarning, argb(0xFFB25E00), argb(0xFFB25E00))
// clang-format on
