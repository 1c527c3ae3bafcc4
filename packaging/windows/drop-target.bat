@echo off
rem Lexorin @PROJECT_VERSION@：把一个或多个文本文件拖到本文件上，
rem 结果和总报告写到第一个文本旁边的“词汇报告”文件夹里，并用浏览器打开总报告。
rem 本文件以 GBK 保存，cmd 按代码页 936 读它。
chcp 936 >nul
setlocal
if "%~1"=="" goto usage
set "out=%~dp1词汇报告"
start "" /wait "%~dp0lexorin.exe" --report "%out%\报告.htm" --out "%out%" %*
set code=%errorlevel%
if exist "%out%\报告.htm" start "" "%out%\报告.htm"
exit /b %code%

:usage
echo 请把一个或多个文本文件拖到“%~nx0”的图标上：
echo 结果和总报告会写到第一个文本旁边的“词汇报告”文件夹里，并用浏览器打开。
pause
exit /b 2
