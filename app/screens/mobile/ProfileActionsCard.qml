pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The Actions card: verify e-mail, text size, theme, sample companies, delete company data and
// logout. The sample and delete rows follow the sample-company mode wherever it changes.
ProfileSection {
    id: root
    objectName: "actionsCard"
    required property MobileProfileTabState profile
    signal fontSizeRequested()
    signal themeRequested()
    signal samplePickerRequested()
    title: "Actions"
    icon: "tune"

    ProfileActionRow {
        objectName: "verifyEmailRow"
        visible: root.profile.showVerificationBanner
        colour: "#D97706"
        icon: "mark_email_unread"
        label: "Verify Email"
        action: function() { root.profile.verifyEmail() }
    }
    ProfileDivider { visible: root.profile.showVerificationBanner }
    ProfileActionRow {
        objectName: "fontSizeRow"
        colour: "#7C3AED"
        icon: "format_size"
        label: root.profile.actions.fontSizeRowText
        action: function() { root.fontSizeRequested() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "themeRow"
        colour: "#1A6FD8"
        icon: "dark_mode"
        label: root.profile.actions.themeRowText
        action: function() { root.themeRequested() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "sampleRow"
        colour: root.profile.actions.sampleActive ? "#B45309" : "#1A6FD8"
        icon: "science"
        label: root.profile.actions.sampleRowText
        action: function() { root.samplePickerRequested() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "deleteCompanyDataRow"
        colour: root.profile.actions.sampleActive ? AppColors.textSecondary : "#DC2626"
        icon: root.profile.actions.sampleActive ? "lock" : "cleaning_services"
        label: root.profile.actions.sampleActive ? "Delete Company Data · not for samples" : "Delete Company Data"
        loading: !root.profile.actions.sampleActive && root.profile.actions.deletingCompanyData
        action: root.profile.actions.sampleActive || root.profile.actions.deletingCompanyData
                ? null : function() { root.profile.actions.requestDeleteCompanyData() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "logoutRow"
        colour: "#DC2626"
        icon: "logout"
        label: "Logout"
        action: function() { root.profile.requestLogout() }
    }
}
